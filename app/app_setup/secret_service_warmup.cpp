#include "app_setup/secret_service_warmup.h"

#include <gio/gio.h>

#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace tavrin {

void warmUpSecretService()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            // Both stay for the run: the keychain opens the same library and GDBus hands out
            // this one session connection; a failure here only means the read does it itself.
            (void)dlopen("libsecret-1.so.0", RTLD_LAZY | RTLD_GLOBAL);
            (void)g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        }).detach();
    });
}

} // namespace tavrin
