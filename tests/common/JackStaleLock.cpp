// A JACK client that is killed inside libjack while it holds a lock of JACK's metadata database, which lies in
// /dev/shm/jack_db-<uid>: what a program killed at the wrong moment leaves behind, after which every program that
// opens a JACK client waits for that lock forever. Exits with 2 when there is no libjack, 3 when libjack took no
// such lock (another JACK library); otherwise it is killed.
//
// Run it only where /dev/shm is the caller's own (a mount namespace with a tmpfs of its own there): the lock
// freezes every JACK client that shares the folder.

#include <dlfcn.h>

#include <csignal>
#include <cstdio>

// libjack opens its database environment through Berkeley DB, whose first release of a mutex comes while it holds
// the mutex of that environment's shared region. This program takes the library's place there and dies instead.
extern "C" int __db_pthread_mutex_unlock(void*, unsigned) {
    std::raise(SIGKILL);
    return 0;
}

int main() {
    void* jack = dlopen("libjack.so.0", RTLD_NOW);
    if (!jack) {
        std::fprintf(stderr, "no libjack: %s\n", dlerror());
        return 2;
    }
    using ClientOpen = void* (*)(const char* name, int options, int* status, ...);
    const auto clientOpen = reinterpret_cast<ClientOpen>(dlsym(jack, "jack_client_open"));
    if (!clientOpen)
        return 2;
    constexpr int kJackNoStartServer = 0x01;
    int status = 0;
    clientOpen("stale-lock", kJackNoStartServer, &status);
    std::fprintf(stderr, "libjack took no lock of a metadata database\n");
    return 3;
}
