// The built library through its component entry points, as a host loads it.
#include "control/control_fixture.h"
#include "tabrix/automation/class_factory.h"
#include "tabrix/platform/registry.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace tabrix {
namespace {

// Opens the library for each test and reaches it through exported functions looked up by name, as
// a host would. If a check in SetUp fails, the test body is skipped but TearDown still runs, so
// the handle can be null there. Objects obtained from the library must be released before
// TearDown, since dlclose may unmap their code.
class EntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = dlopen(TABRIX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        getClassObject_ = reinterpret_cast<DllGetClassObjectFn>(dlsym(library_, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library_, "DllCanUnloadNow"));
        ASSERT_TRUE(getClassObject_ && canUnloadNow_);
    }
    void TearDown() override {
        if (library_) dlclose(library_);
    }

    ComPtr<IClassFactory> Factory() {
        void* out = nullptr;
        EXPECT_EQ(getClassObject_(&CLSID_Tabrix, &IID_IClassFactory, &out), S_OK);
        // Adopt takes over the reference the entry point handed out without adding one; a null
        // result is left for the caller's ASSERT_TRUE to catch.
        return ComPtr<IClassFactory>::Adopt(static_cast<IClassFactory*>(out));
    }

    void* library_ = nullptr;
    DllGetClassObjectFn getClassObject_ = nullptr;
    DllCanUnloadNowFn canUnloadNow_ = nullptr;
};

TEST_F(EntryPointsTest, FactoryCreatesControlsThatAContainerHosts) {
    ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    void* out = nullptr;
    EXPECT_EQ(getClassObject_(&IID_IDispatch, &IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    // A non-null outer object is a request for aggregation; the factory is passed as one merely
    // because it is at hand.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IDispatch, &out), CLASS_E_NOAGGREGATION);

    // Holding a factory alone does not count as using the library. A live control does, until the
    // inner scope below releases it.
    EXPECT_EQ(canUnloadNow_(), S_OK);
    {
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &out), S_OK);
        auto control = ComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(out));
        EXPECT_EQ(canUnloadNow_(), S_FALSE);

        HeadlessContainer container;
        ComPtr<IContainedControl> contained = control.As<IContainedControl>(IID_IContainedControl);
        ASSERT_TRUE(contained);
        ASSERT_EQ(contained->SetContainer(&container), S_OK);
        container.Attach(contained->Notifications());
        container.Initialize();
        container.InitProperties();
        container.Resize(300, 200);
        container.Show();

        std::string names[] = {"Rows"};
        DISPID id = 0;
        ASSERT_EQ(control->GetIDsOfNames(names, std::span<DISPID>(&id, 1)), S_OK);
        Variant value[] = {Variant::I2(5)};
        EXPECT_EQ(control->Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{value}, nullptr, nullptr), S_OK);
        Variant rows;
        EXPECT_EQ(control->Invoke(id, DISPATCH_PROPERTYGET, DISPPARAMS{}, &rows, nullptr), S_OK);
        EXPECT_EQ(rows.AsI2(), 5);
        EXPECT_EQ(container.TakeNotified(), std::vector<std::string>{"Rows"});

        // The container is declared after the control and so is destroyed before it. Both links
        // are cut while the two objects still exist, so the control is not left with a pointer to
        // a dead container.
        container.Terminate();
        container.Attach(nullptr);
        contained->SetContainer(nullptr);
    }
    EXPECT_EQ(canUnloadNow_(), S_OK);
    factory->LockServer(TRUE);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(canUnloadNow_(), S_OK);
}

TEST_F(EntryPointsTest, RegistrationRecordsClassProgIdAndTypeLibrary) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "tabrix-registry-test.json";
    // A file left by an interrupted run would otherwise supply entries that this registration did
    // not write.
    std::filesystem::remove(file);
    SetComponentRegistryPath(file.string());
    auto registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(library_, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<DllUnregisterServerFn>(dlsym(library_, "DllUnregisterServer"));
    ASSERT_TRUE(registerServer && unregisterServer);

    ASSERT_EQ(registerServer(), S_OK);
    std::string clsid = GuidToString(CLSID_Tabrix);
    EXPECT_EQ(RegistryGetValue("TabrixLib.Tabrix\\CLSID"), clsid);
    std::optional<std::string> server = RegistryGetValue("CLSID\\" + clsid + "\\InprocServer32");
    ASSERT_TRUE(server);
    // Compares the files themselves and not their paths, since the registered path may be spelled
    // differently from TABRIX_LIBRARY.
    EXPECT_TRUE(std::filesystem::equivalent(*server, TABRIX_LIBRARY));
    // The key is spelled in lower case on purpose: lookups have to ignore case.
    EXPECT_EQ(RegistryGetValue("clsid\\" + clsid + "\\progid"), "TabrixLib.Tabrix");
    std::optional<std::string> typeLib =
        RegistryGetValue("TypeLib\\" + GuidToString(LIBID_TabrixLib) + "\\1.0\\1033\\linux");
    ASSERT_TRUE(typeLib);
    EXPECT_TRUE(std::filesystem::exists(*typeLib));

    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_FALSE(RegistryGetValue("TabrixLib.Tabrix\\CLSID"));
    EXPECT_FALSE(RegistryGetValue("CLSID\\" + clsid + "\\InprocServer32"));
    SetComponentRegistryPath({});
    std::filesystem::remove(file);
}

} // namespace
} // namespace tabrix
