// Links against libtabrix and libtabrixrt through pkg-config's flags, asks the library for the
// control's class factory and registers it (in the registry file TABRIX_REGISTRY names).
#include "tabrix/entry_points.h"
#include "tabrix/tabrix_interface.h"

int main() {
    void* factory = nullptr;
    if (DllGetClassObject(&tabrix::CLSID_Tabrix, &tabrix::IID_IClassFactory, &factory) != tabrix::S_OK)
        return 1;
    static_cast<tabrix::IClassFactory*>(factory)->Release();
    return DllRegisterServer() == tabrix::S_OK ? 0 : 2;
}
