// The four entry points libtabrix.so exports, for hosts that link the library (Tabrix::tabrix,
// pkg-config tabrix) instead of loading it with dlopen. The control's class id, its interfaces
// and enumerations are in tabrix/tabrix_interface.h.
#pragma once

#include "tabrix/automation/class_factory.h"

// Exported even where the library builds with hidden visibility.
#define TABRIX_ENTRY_POINT __attribute__((visibility("default")))

extern "C" {
// The class factory of CLSID_Tabrix, as the interface iid; CLASS_E_CLASSNOTAVAILABLE for any other class.
TABRIX_ENTRY_POINT tabrix::HRESULT DllGetClassObject(const tabrix::CLSID* clsid, const tabrix::IID* iid,
                                                     void** object);
// S_OK when no object of the library lives and no host holds a lock on its factory.
TABRIX_ENTRY_POINT tabrix::HRESULT DllCanUnloadNow();
// Writes the class, its ProgID and the type library beside the library into the component registry.
TABRIX_ENTRY_POINT tabrix::HRESULT DllRegisterServer();
TABRIX_ENTRY_POINT tabrix::HRESULT DllUnregisterServer();
}
