/* Pointer input through KWin's fake-input protocol, as a user's mouse would give it.
 *
 *     kwin-input STEP...
 *
 * Steps: `at X Y` puts the pointer at a point of the screen, `by DX DY` moves it, `down` and
 * `up` press and release the left button, `wait MS` pauses. Each step reaches the compositor
 * before the next is sent. */
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input* fake_input;

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3);
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static double number(const char* text) {
    char* end;
    const double value = strtod(text, &end);
    if (*text == '\0' || *end != '\0') {
        fprintf(stderr, "kwin-input: not a number: %s\n", text);
        exit(2);
    }
    return value;
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "kwin-input: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (fake_input == NULL) {
        fprintf(stderr, "kwin-input: the compositor offers no fake input of version 3\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "pomelk tests", "drive the clock");

    for (int i = 1; i < argc; ++i) {
        const char* step = argv[i];
        if (strcmp(step, "at") == 0 && i + 2 < argc) {
            const double x = number(argv[i + 1]);
            const double y = number(argv[i + 2]);
            /* By way of a neighbouring point: a window whose frame changed under a pointer
             * that has not moved since is told where the pointer lies on it only at its next
             * motion. */
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x + 1),
                                                            wl_fixed_from_double(y));
            wl_display_roundtrip(display);
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
            i += 2;
        } else if (strcmp(step, "by") == 0 && i + 2 < argc) {
            org_kde_kwin_fake_input_pointer_motion(fake_input,
                                                   wl_fixed_from_double(number(argv[i + 1])),
                                                   wl_fixed_from_double(number(argv[i + 2])));
            i += 2;
        } else if (strcmp(step, "down") == 0 || strcmp(step, "up") == 0) {
            org_kde_kwin_fake_input_button(fake_input, BTN_LEFT,
                                           strcmp(step, "down") == 0
                                               ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (strcmp(step, "wait") == 0 && i + 1 < argc) {
            const long ms = (long)number(argv[++i]);
            const struct timespec pause = {ms / 1000, ms % 1000 * 1000000L};
            nanosleep(&pause, NULL);
        } else {
            fprintf(stderr, "kwin-input: unknown or incomplete step: %s\n", step);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "kwin-input: the compositor closed the connection\n");
            return 1;
        }
    }
    wl_display_disconnect(display);
    return 0;
}
