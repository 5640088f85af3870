#include "font_list_loading.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(fontconfig) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>

#include <thread>

struct FontListLoading::Reading {
    std::thread thread{[] { FcInit(); }};
};

void FontListLoading::wait() {
    if (reading && reading->thread.joinable())
        reading->thread.join();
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

FontListLoading::~FontListLoading() {
    wait();
}
