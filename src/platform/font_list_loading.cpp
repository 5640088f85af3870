#include "font_list_loading.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(fontconfig) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>

#include <latch>
#include <thread>

// Once fontconfig has read its list, the thread goes on to note the files it read, while the
// window is being built.
struct FontListLoading::Reading {
    std::latch read{1};
    std::thread thread{[this] {
        FcInit();
        read.count_down();
        fontListRead();
    }};

    ~Reading() { thread.join(); }
};

void FontListLoading::wait() {
    reading->read.wait();
}

namespace {

QByteArray filesRead(FcStrList* files) {
    QByteArray read;
    while (const FcChar8* file = FcStrListNext(files)) {
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        read += path.toUtf8() + ' ' +
                QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch()) + '\n';
    }
    FcStrListDone(files);
    return read;
}

} // namespace

const QByteArray& fontListRead() {
    static const QByteArray read = [] {
        FcConfig* config = FcConfigGetCurrent();
        return filesRead(FcConfigGetConfigFiles(config)) + filesRead(FcConfigGetFontDirs(config));
    }();
    return read;
}
#else
struct FontListLoading::Reading {};

void FontListLoading::wait() {
}

const QByteArray& fontListRead() {
    static const QByteArray none;
    return none;
}
#endif

FontListLoading::FontListLoading() : reading(std::make_unique<Reading>()) {
}

FontListLoading::~FontListLoading() = default;
