// Starts a program on the X server of $DISPLAY and prints the milliseconds, by the server's own
// clock, from its start to the first frame the server shows of its window: the moment every
// pixel of the window that the window manager framed has been drawn, as the server's Damage
// extension reports the drawing, and the window shows more than one colour. The server also
// reports as drawn what it copies when a window moves, or what a program's background fills: a
// window that shows one colour when covered is not yet its frame, and its drawing is counted
// anew. Then it ends the program. The same for any program, Qt's or Wine's, whatever it does.
// Usage: first_shown PROGRAM [ARG...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

extern char** environ;

namespace {

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The pixels of one window drawn so far.
class Coverage {
public:
    // Marks the area drawn in a window of the given size; says whether the whole window is.
    bool draw(const xcb_rectangle_t& area, int width, int height) {
        if (width != this->width || height != this->height) {
            this->width = width;
            this->height = height;
            clear();
        }
        for (int y = std::max(0, int(area.y)); y < std::min(height, area.y + area.height); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(width, area.x + area.width); ++x)
                if (!drawn[std::size_t(y) * width + x]) {
                    drawn[std::size_t(y) * width + x] = true;
                    --left;
                }
        return left == 0;
    }

    void clear() {
        drawn.assign(std::size_t(width) * height, false);
        left = std::size_t(width) * height;
    }

private:
    int width = 0;
    int height = 0;
    std::vector<bool> drawn;
    std::size_t left = 0;
};

// Whether the window's pixels, as the server holds them now, are all of one colour.
bool oneColour(xcb_connection_t* connection, xcb_window_t window, int width, int height) {
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          width, height, 0x00ffffff),
                            nullptr),
        &std::free);
    if (!image)
        return true;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    return std::all_of(pixels, pixels + count, [first = pixels[0] & 0xffffff](uint32_t pixel) {
        return (pixel & 0xffffff) == first;
    });
}

struct Watch {
    xcb_connection_t* connection;
    uint8_t damageEvent;                      // the first event code of the Damage extension
    std::unordered_set<xcb_window_t> created; // the top-level windows made since the start
    std::unordered_set<xcb_window_t> framed;  // of which the window manager has framed
    std::unordered_map<xcb_window_t, Coverage> drawn;

    void watchDrawing(xcb_window_t window) {
        created.insert(window);
        xcb_damage_create(connection, xcb_generate_id(connection), window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection);
    }

    // Whether the event completes the first frame of a framed window.
    bool shown(const xcb_generic_event_t& event) {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& create = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            if (!create.override_redirect)
                watchDrawing(create.window);
        } else if (type == XCB_REPARENT_NOTIFY) {
            const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
            if (created.count(reparent.window))
                framed.insert(reparent.window);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            const int width = damage.geometry.width, height = damage.geometry.height;
            Coverage& coverage = drawn[damage.drawable];
            if (!framed.count(damage.drawable) || !coverage.draw(damage.area, width, height))
                return false;
            if (!oneColour(connection, damage.drawable, width, height))
                return true;
            coverage.clear();
        }
        return false;
    }
};

// The server's time now (ms), from the change of a property on a window of our own.
xcb_timestamp_t serverTime(xcb_connection_t* connection, xcb_window_t own) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, own, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
    for (;;) {
        const Owned<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
        if (!event)
            return 0;
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
}

// Waits for the program's first frame and prints the time it took; fails if the program ends,
// or has shown nothing in a minute.
int watchUntilShown(Watch& watch, pid_t program, xcb_timestamp_t start) {
    pollfd server{xcb_get_file_descriptor(watch.connection), POLLIN, 0};
    for (int waited = 0; waited < 60000; waited += 100) {
        while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(watch.connection),
                                                      &std::free}) {
            if (watch.shown(*event)) {
                const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(*event);
                std::printf("%u\n", damage.timestamp - start);
                return 0;
            }
        }
        if (xcb_connection_has_error(watch.connection) || waitpid(program, nullptr, WNOHANG) != 0)
            break;
        poll(&server, 1, 100);
    }
    std::fputs("first_shown: the program showed no window\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("Usage: first_shown PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("first_shown: no X server\n", stderr);
        return 1;
    }
    const auto* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fputs("first_shown: the X server has no Damage extension\n", stderr);
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, 0), nullptr));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t structure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &structure);
    const xcb_window_t own = xcb_generate_id(connection);
    const uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, 0, own, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &properties);

    Watch watch{connection, damage->first_event, {}, {}, {}};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const xcb_timestamp_t start = serverTime(connection, own);
    pid_t program = 0;
    if (posix_spawnp(&program, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
        std::perror("first_shown");
        return 1;
    }
    const int status = watchUntilShown(watch, program, start);
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    posix_spawn_file_actions_destroy(&quiet);
    xcb_disconnect(connection);
    return status;
}
