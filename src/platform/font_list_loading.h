#pragma once

#include <memory>

// Reads the system's list of fonts (fontconfig's configuration and caches) on a thread of its
// own while the application connects to the display server: the window's first text would
// otherwise wait for it on the way to the first frame. Where Qt finds its fonts without
// fontconfig there is nothing to read.
class FontListLoading {
public:
    FontListLoading();
    ~FontListLoading();
    FontListLoading(const FontListLoading&) = delete;
    FontListLoading& operator=(const FontListLoading&) = delete;

    // Returns once the list is read; before the first text is laid out, so that Qt finds it
    // read rather than read it again alongside.
    void wait();

private:
    struct Reading;
    std::unique_ptr<Reading> reading;
};
