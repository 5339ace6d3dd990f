// A session manager as small as a test needs: it takes the clients that connect through
// XSMP, and at SIGUSR1 logs them out as a desktop's logout does, asking each to save for a
// shutdown and, once it has, telling it to die. Prints the address for SESSION_MANAGER on
// its first line, then "registered" for each client, "saved" for each save it is told of and
// "gone" when no client is left; ends by itself after two minutes.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t logoutAsked = 0;
std::vector<SmsConn> clients;

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id);
    std::free(id);
    clients.push_back(conn);
    say("registered");
    return replied;
}

void saveYourselfDone(SmsConn conn, SmPointer, Bool) {
    say("saved");
    SmsDie(conn);
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    std::erase(clients, conn);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

// The requests a client may make but that a logout does not need are taken and let be.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = [](SmsConn, SmPointer, int) {};
    callbacks->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
    callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {
    };
    callbacks->save_yourself_phase2_request.callback = [](SmsConn, SmPointer) {};
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Only the test's own clients, on this machine, connect.
Bool anyHost(char*) {
    return True;
}

} // namespace

int main() {
    char error[256];
    int listenerCount = 0;
    IceListenObj* listeners = nullptr;
    if (!SmsInitialize("pomelk-test", "1.0", newClient, nullptr, anyHost, sizeof error, error) ||
        !IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    for (int i = 0; i < listenerCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char* address = IceComposeNetworkIdList(listenerCount, listeners);
    say(address);
    std::free(address);
    std::signal(SIGUSR1, [](int) { logoutAsked = 1; });
    alarm(120);

    std::vector<IceConn> connections;
    bool clientsCame = false;
    while (!clientsCame || !connections.empty()) {
        if (logoutAsked == 1) {
            logoutAsked = 2;
            for (SmsConn client : clients)
                SmsSaveYourself(client, SmSaveLocal, True, SmInteractStyleNone, False);
        }
        std::vector<pollfd> fds;
        for (int i = 0; i < listenerCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        for (int i = 0; i < listenerCount; ++i) {
            IceAcceptStatus status;
            if ((fds[i].revents & POLLIN) != 0) {
                if (IceConn connection = IceAcceptConnection(listeners[i], &status)) {
                    connections.push_back(connection);
                    clientsCame = true;
                }
            }
        }
        for (std::size_t c = 0; c < connections.size(); ++c) {
            if ((fds[listenerCount + c].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            IceConn connection = connections[c];
            const IceProcessMessagesStatus status =
                IceProcessMessages(connection, nullptr, nullptr);
            if (status == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
            }
            // The descriptors no longer match the connections: poll again.
            if (status != IceProcessMessagesSuccess) {
                connections.erase(connections.begin() + static_cast<long>(c));
                break;
            }
        }
    }
    say("gone");
    return 0;
}
