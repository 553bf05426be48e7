// Modules that made themselves known while being loaded, and their resources.
#include "Objects.h"

namespace winlayer {
namespace {

// A null on either side counts as different, so an unnamed resource never matches a name. ASCII
// case is ignored.
bool sameName(LPCSTR a, LPCSTR b)
{
    return a && b && qstricmp(a, b) == 0;
}

} // namespace
} // namespace winlayer

using namespace winlayer;

extern "C" {

HINSTANCE ModuleLoaded(LPCSTR moduleName, const RESOURCE *resources)
{
    auto module = std::make_unique<ModuleObject>();
    module->name = QByteArray(moduleName);
    // Only the pointer is kept, so the table must stay in place until ModuleUnloading.
    module->resources = resources;
    return handles().add(std::move(module));
}

void ModuleUnloading(HINSTANCE instance)
{
    if (!handles().find<ModuleObject>(instance))
        return;
    // Done while the instance handle still resolves.
    forgetModuleClasses(instance);
    handles().remove(instance);
}

HINSTANCE GetModuleHandle(LPCSTR moduleName)
{
    for (HINSTANCE instance : handles().all<ModuleObject>()) {
        if (sameName(handles().find<ModuleObject>(instance)->name.constData(), moduleName))
            return instance;
    }
    return 0;
}

// Walks the table up to the entry whose type is 0. With a name, the id is ignored; without one,
// only unnamed entries are compared by id. The size is written only on a match.
const void *FindResourceData(HINSTANCE instance, UINT type, UINT id, LPCSTR name, size_t *size)
{
    const ModuleObject *module = handles().find<ModuleObject>(instance);
    if (!module || !module->resources)
        return nullptr;
    for (const RESOURCE *resource = module->resources; resource->type; ++resource) {
        const bool matches = name ? sameName(resource->name, name) : (!resource->name && resource->id == id);
        if (resource->type == type && matches) {
            if (size)
                *size = resource->size;
            return resource->data;
        }
    }
    return nullptr;
}

} // extern "C"
