#include "host/ObjectLoader.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include "host/ModuleFile.h"

namespace host {

namespace {

// Under qemu-user this is the emulated program, not the emulator.
const char* const SELF = "/proc/self/exe";

}  // namespace

const char* const EXECUTION_MODEL_COOP = "mCOOP";

std::string ModuleRefusal(const std::string& path) {
    const ModuleFile file = ReadModuleFile(path);
    // A file that cannot be read is left to the loader to say why.
    if (!file.read) return "";
    if (!file.elf) return "a file that is no module (no ELF header)";
    const ModuleFile own = OwnModuleFile();
    if (own.elf && !SameBuild(file, own))
        return "built for " + DescribeBuild(file) + "; this runner is " + DescribeBuild(own);
    if (file.type != ET_DYN)
        return std::string("a file that is no module (an ELF ") +
               (file.type == ET_EXEC ? "executable" : file.type == ET_REL ? "object file" : "file") +
               ", not a shared object)";
    // Not mapped when it is none: mapping runs a module's own initialisation.
    if (!DefinesDynamicSymbol(path, "OBJECT_IMAGE"))
        return "no object image in it: it defines no OBJECT_IMAGE";
    return "";
}

std::string ObjectImagePath(const std::string& directory, const std::string& name) {
    return (directory.empty() ? std::string(".") : directory) + "/" + name + ".so";
}

std::string ProgramDirectory() {
    char path[4096];
    const ssize_t length = readlink(SELF, path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : program.substr(0, slash);
}

std::string ImageRefusal(const std::string& name, const ObjectImage& image, int pairs) {
    const std::string declared = image.objectName != nullptr ? image.objectName : "";
    const std::string model = image.executionModel != nullptr ? image.executionModel : "";
    if (declared != name)
        return "object image: object name \"" + declared + "\", but the system loads \"" + name +
               "\"";
    if (model != EXECUTION_MODEL_COOP)
        return "object image: execution model \"" + model + "\", but the system runs \"" +
               EXECUTION_MODEL_COOP + "\" objects only";
    if (pairs >= 0 && pairs != image.entryTablePairs)
        return "object image: " + std::to_string(image.entryTablePairs) +
               " entry table pairs, but the table has " + std::to_string(pairs);
    return "";
}

bool OpenObjectImage(const std::string& path, void** handle, const ObjectImage** image,
                     const EntryPair** table, std::string* error) {
    const std::string refusal = ModuleRefusal(path);
    if (!refusal.empty()) {
        *error = "object image " + path + ": " + refusal;
        return false;
    }
    // Every symbol bound now: a platform call the host lacks refuses the
    // image here, not in the middle of a run.
    void* opened = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
        const char* text = dlerror();
        std::string why = text != nullptr ? text : "";
        // The loader's text starts with the path already, as a rule.
        if (why.rfind(path + ": ", 0) == 0) why.erase(0, path.size() + 2);
        *error = "object image " + path + ": " + (why.empty() ? "cannot be loaded" : why);
        return false;
    }
    *image = static_cast<const ObjectImage*>(dlsym(opened, "OBJECT_IMAGE"));
    *table = static_cast<const EntryPair*>(dlsym(opened, "EntryTable"));
    if (*image == nullptr || *table == nullptr) {
        *error = "object image " + path + ": no object image in it (no " +
                 (*image == nullptr ? "OBJECT_IMAGE" : "EntryTable") + " defined)";
        dlclose(opened);
        return false;
    }
    *handle = opened;
    return true;
}

void CloseObjectImage(void* handle) {
    if (handle != nullptr) dlclose(handle);
}

}  // namespace host
