// The library's component entry points: the class factory, the unload test and the
// registration of the class, its ProgID and its type library in the component registry.
#include "tabrix/entry_points.h"

#include "control/core/tabrix_object.h"
#include "tabrix/automation/class_factory.h"
#include "tabrix/platform/registry.h"

#include <dlfcn.h>
#include <filesystem>
#include <new>
#include <string>

// extern "C" keeps the plain names a host looks up in the library, and default visibility exports
// them even from a build that hides its symbols.
#define TABRIX_EXPORT extern "C" __attribute__((visibility("default")))

namespace tabrix {

namespace {

constexpr const char* ProgId = "TabrixLib.Tabrix";

// Keeps no state of its own, so one static instance can serve all requests.
class TabrixClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        return QueryOffered(iid, object, Offered<IClassFactory>{this, {IID_IUnknown, IID_IClassFactory}});
    }
    // The factory is a static object: a host's references do not keep objects alive, its
    // locks do (LockServer).
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        TabrixObject* created = new (std::nothrow) TabrixObject();
        if (!created) return E_OUTOFMEMORY;
        // holder keeps the object alive through the query and lets go on return; after a
        // successful query the caller's own reference remains.
        ComPtr<_Tabrix> holder(created);
        return holder->QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL lock) override {
        // Any nonzero BOOL takes a lock and zero gives one back; DllCanUnloadNow reads the count.
        ModuleLifetime::Lock(lock != 0);
        return S_OK;
    }
};

TabrixClassFactory factory;

// The file this library was loaded from.
std::string LibraryPath() {
    Dl_info info{};
    // dladdr finds the module that contains this function's own address. An empty result makes
    // DllRegisterServer stop before it writes anything.
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    // The loader may report a relative name, which would mean another file to a process with
    // another working directory. If it cannot be made absolute, the name is used as reported.
    std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : path.string();
}

std::string Key(const char* prefix, const GUID& guid) {
    return std::string(prefix) + "\\" + GuidToString(guid);
}

} // namespace

} // namespace tabrix

using namespace tabrix;

TABRIX_EXPORT HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object) {
    if (!clsid || !iid || !object) return E_POINTER;
    *object = nullptr;
    if (*clsid != CLSID_Tabrix) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(*iid, object);
}

// S_FALSE is a success code too, so a caller must compare with S_OK. References to the factory
// count in neither number: a host that keeps only the factory needs LockServer to hold the
// library.
TABRIX_EXPORT HRESULT DllCanUnloadNow() {
    return ModuleLifetime::LiveObjects() == 0 && ModuleLifetime::Locks() == 0 ? S_OK : S_FALSE;
}

// Writes the class and its ProgID first, then the type library and the interfaces; the error code
// tells which half failed. Each chain stops at its first failed write, and the values written
// before it stay.
TABRIX_EXPORT HRESULT DllRegisterServer() {
    std::string library = LibraryPath();
    if (library.empty()) return SELFREG_E_CLASS;
    std::string clsid = GuidToString(CLSID_Tabrix);
    std::string libid = GuidToString(LIBID_TabrixLib);
    std::string classKey = Key("CLSID", CLSID_Tabrix);
    // The type library text is written by the build beside the library.
    std::string typeLibrary = (std::filesystem::path(library).parent_path() / "TabrixLib.idl").string();
    bool ok = RegistrySetValue(classKey, "", "Tabrix Control") &&
              RegistrySetValue(classKey + "\\InprocServer32", "", library) &&
              RegistrySetValue(classKey + "\\ProgID", "", ProgId) &&
              RegistrySetValue(classKey + "\\TypeLib", "", libid) &&
              RegistrySetValue(classKey + "\\Version", "", "1.0") &&
              RegistrySetValue(classKey + "\\Control", "", "") &&
              RegistrySetValue(ProgId, "", "Tabrix Control") &&
              RegistrySetValue(std::string(ProgId) + "\\CLSID", "", clsid);
    if (!ok) return SELFREG_E_CLASS;
    std::string libKey = Key("TypeLib", LIBID_TabrixLib) + "\\1.0";
    ok = RegistrySetValue(libKey, "", "TabrixLib") &&
         RegistrySetValue(libKey + "\\1033\\linux", "", typeLibrary) &&
         RegistrySetValue(Key("Interface", IID__Tabrix), "", "_Tabrix") &&
         RegistrySetValue(Key("Interface", IID__Tabrix) + "\\TypeLib", "", libid) &&
         RegistrySetValue(Key("Interface", DIID___Tabrix), "", "__Tabrix") &&
         RegistrySetValue(Key("Interface", DIID___Tabrix) + "\\TypeLib", "", libid);
    return ok ? S_OK : SELFREG_E_TYPELIB;
}

// These five trees cover all the keys DllRegisterServer writes, subkeys included; a new key
// outside them needs its own deletion here. The first failure skips the rest.
TABRIX_EXPORT HRESULT DllUnregisterServer() {
    bool ok = RegistryDeleteTree(Key("CLSID", CLSID_Tabrix)) && RegistryDeleteTree(ProgId) &&
              RegistryDeleteTree(Key("TypeLib", LIBID_TabrixLib)) &&
              RegistryDeleteTree(Key("Interface", IID__Tabrix)) &&
              RegistryDeleteTree(Key("Interface", DIID___Tabrix));
    return ok ? S_OK : SELFREG_E_CLASS;
}
