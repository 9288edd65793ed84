/* Whether the program owning a window handles its events now: sends the window the window
 * manager's ping and waits for the answer, which the program gives from its event loop.
 *   window_answers WINDOW_ID MILLISECONDS
 * Exits 0 when the answer came within the time, 1 when not, 2 on a usage or X error. */
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

static long long NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const long long deadline = NowMs() + atoll(argv[2]);
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    /* The answer goes to the root window, for whoever listens to its structure there. */
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    xcb_client_message_event_t message;
    memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = (uint32_t)NowMs(); /* tells this ping's answer from others */
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, (const char*)&message);
    xcb_flush(connection);

    struct pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection)) != NULL) {
            const xcb_client_message_event_t* answer = (const xcb_client_message_event_t*)event;
            const int answered = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                 answer->type == protocols && answer->data.data32[0] == ping &&
                                 answer->data.data32[1] == message.data.data32[1] &&
                                 answer->data.data32[2] == window;
            free(event);
            if (answered) return 0;
        }
        if (xcb_connection_has_error(connection)) return 2;
        const long long left = deadline - NowMs();
        if (left <= 0) return 1;
        poll(&wait, 1, (int)left);
    }
}
