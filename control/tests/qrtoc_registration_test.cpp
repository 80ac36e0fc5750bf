// regsvr32 registers and unregisters QRTOC.dll: the registry under
// HKEY_CLASSES_ROOT holds exactly the control's program ids and class key
// afterwards (nothing missing, nothing more), the type library is
// registered with it, and unregistering removes them all but CLSID.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/tests/qrtoc_registry.h"
#include "common/win/handles.h"

namespace {

using Lines = std::vector<std::string>;
using qrtoctest::RegistryTree;

constexpr char kClassKey[] = "CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}";
constexpr char kLibraryKey[] = "TypeLib\\{0CE9BF3D-3A1E-4A12-B914-3C86A5BB5D00}";
constexpr char kInterfaceKey[] = "Interface\\{0BAB8EB2-7777-4E26-931D-DD74774E4572}";

Lines ExpectedClassKey(const std::string& module) {
  const std::string k = kClassKey;
  return {k + " = QRTOCCtrl Class",
          k + "\\Control",
          k + "\\InprocServer32 = " + module,
          k + "\\InprocServer32 [ThreadingModel] = Apartment",
          k + "\\Insertable",
          k + "\\MiscStatus = 0",
          k + "\\MiscStatus\\1 = 131473",
          k + "\\ProgID = QRTOC.QRTOCCtrl.2",
          k + "\\Programmable",
          k + "\\ToolboxBitmap32 = " + module + ", 102",
          k + "\\TypeLib = {0CE9BF3D-3A1E-4A12-B914-3C86A5BB5D00}",
          k + "\\Version = 2.0",
          k + "\\VersionIndependentProgID = QRTOC.QRTOCCtrl"};
}

class QrtocRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetFileAttributesA(module_.c_str()), INVALID_FILE_ATTRIBUTES) << module_;
  }
  void TearDown() override {
    // The container tests register the control for themselves.
    qrtoctest::RunRegsvr32(true);
  }
  const std::string module_ = qrtoctest::ControlPath();
};

TEST_F(QrtocRegistration, RegistersExactlyTheClassAndProgramIdKeys) {
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  EXPECT_EQ(RegistryTree(kClassKey), ExpectedClassKey(module_));
  EXPECT_EQ(RegistryTree("QRTOC.QRTOCCtrl.2"),
            (Lines{"QRTOC.QRTOCCtrl.2 = QRTOCCtrl Class",
                   "QRTOC.QRTOCCtrl.2\\CLSID = {FDE14979-D821-4CD8-BE1C-9D6AF01D097F}"}));
  EXPECT_EQ(RegistryTree("QRTOC.QRTOCCtrl"),
            (Lines{"QRTOC.QRTOCCtrl = QRTOCCtrl Class",
                   "QRTOC.QRTOCCtrl\\CLSID = {FDE14979-D821-4CD8-BE1C-9D6AF01D097F}",
                   "QRTOC.QRTOCCtrl\\CurVer = QRTOC.QRTOCCtrl.2"}));
  // The type library comes along: its version key names it, and the
  // interface is known by its name.
  const Lines library = RegistryTree(kLibraryKey);
  EXPECT_NE(std::find(library.begin(), library.end(), std::string(kLibraryKey) + "\\2.0 = QRTOC 2.0 Type Library"),
            library.end())
      << ::testing::PrintToString(library);
  const Lines interfaceKey = RegistryTree(kInterfaceKey);
  EXPECT_NE(std::find(interfaceKey.begin(), interfaceKey.end(), std::string(kInterfaceKey) + " = IQRTOCCtrl"),
            interfaceKey.end())
      << ::testing::PrintToString(interfaceKey);
}

TEST_F(QrtocRegistration, RegisteringAgainReplacesTheClassKeyWhole) {
  {
    tsl::RegKey stale;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, (std::string(kClassKey) + "\\Stale").c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, stale.out(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(stale.get(), "Left", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
  }
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  EXPECT_EQ(RegistryTree(kClassKey), ExpectedClassKey(module_));
}

TEST_F(QrtocRegistration, UnregisteringRemovesEveryKeyButClsid) {
  // A neighbour under CLSID is not the control's to remove.
  constexpr char kNeighbour[] = "CLSID\\{11111111-2222-3333-4444-555555555555}";
  {
    tsl::RegKey neighbour;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kNeighbour, 0, nullptr, 0, KEY_WRITE, nullptr, neighbour.out(), nullptr),
              ERROR_SUCCESS);
  }
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  ASSERT_EQ(qrtoctest::RunRegsvr32(true), 0u);
  for (const char* key : {kClassKey, "QRTOC.QRTOCCtrl.2", "QRTOC.QRTOCCtrl", kLibraryKey, kInterfaceKey}) {
    EXPECT_EQ(RegistryTree(key), Lines{}) << key;
  }
  EXPECT_EQ(RegistryTree(kNeighbour), Lines{kNeighbour});
  {
    tsl::RegKey clsid;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, clsid.out()), ERROR_SUCCESS);
  }
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kNeighbour);
  // Unregistering what is not registered is no failure.
  EXPECT_EQ(qrtoctest::RunRegsvr32(true), 0u);
}

}  // namespace
