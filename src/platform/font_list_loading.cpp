#include "font_list_loading.h"

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(fontconfig) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>
#endif

FontListLoading::FontListLoading() {
#if QT_CONFIG(fontconfig) && !defined(Q_OS_WASM)
    reading = std::thread([] { FcInit(); });
#endif
}

FontListLoading::~FontListLoading() {
    wait();
}

void FontListLoading::wait() {
    if (reading.joinable())
        reading.join();
}
