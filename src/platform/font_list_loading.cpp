#include "font_list_loading.h"

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(fontconfig) && !defined(Q_OS_WASM)
#include <fontconfig/fontconfig.h>

#include <thread>

struct FontListLoading::Reading {
    std::thread thread{[] { FcInit(); }};
};

void FontListLoading::wait() {
    if (reading->thread.joinable())
        reading->thread.join();
}
#else
struct FontListLoading::Reading {};

void FontListLoading::wait() {
}
#endif

FontListLoading::FontListLoading() : reading(std::make_unique<Reading>()) {
}

FontListLoading::~FontListLoading() {
    wait();
}
