// The control's dual interface as a page's script and its parameters reach
// it: each property's get and put rules, the same members by name through
// IDispatch, setCurrent's answer, and the properties read from a page's
// parameters (property bag) and kept in a stream.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>
#include <string>

#include "control/com_ref.h"
#include "control/qrtoc/qrtoc.h"
#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_registry.h"

namespace {

using tsl::ComRef;

// Owns one string for a test's input arguments, from construction to the end of the scope. L""
// gives an allocated string of length zero, which differs from a null BSTR; the tests rely on that
// difference.
class Bstr {
 public:
  explicit Bstr(const wchar_t* text) : b_(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(b_); }
  // Copying is ruled out because two owners would free the same string.
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  // Hands out a borrowed pointer: the object still frees it, so a callee must not.
  operator BSTR() const { return b_; }

 private:
  BSTR b_;
};

// Shows a null BSTR as "<null>", so that no string and an empty one can be told apart in a
// comparison. The length comes from SysStringLen, which keeps embedded zero characters. The caller
// still owns value.
std::wstring Text(BSTR value) { return value ? std::wstring(value, SysStringLen(value)) : L"<null>"; }

class QrtocProperties : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // COM must be running on this thread before SetUp creates a control.
    CoInitialize(nullptr);
    // CoCreateInstance finds the DLL through the registry, so registration has to come before the
    // first test.
    ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  }
  static void TearDownTestSuite() { CoUninitialize(); }
  void SetUp() override {
    // Each test gets a control of its own, so no property put by one test is seen by the next.
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(qrtoc::kClassId, nullptr, CLSCTX_INPROC_SERVER, qrtoc::kInterfaceId, control_.PutVoid()));
  }
  // A property by dispid through the vtable: gets at 7 + 2 (id - 1), puts
  // one after, as the type library orders them.
  HRESULT Get(DISPID id, BSTR* value) {
    using Getter = HRESULT (STDMETHODCALLTYPE qrtoc::IQRTOCCtrl::*)(BSTR*);
    // Indexed by id - 1: dispid 3 takes entry 2, get_Contents. The order must follow the dispids,
    // and id must lie in 1 to 8, as nothing checks it; setCurrent's 9 would read past the end.
    static constexpr Getter kGetters[] = {
        &qrtoc::IQRTOCCtrl::get_Frame, &qrtoc::IQRTOCCtrl::get_Extension, &qrtoc::IQRTOCCtrl::get_Contents,
        &qrtoc::IQRTOCCtrl::get_Index, &qrtoc::IQRTOCCtrl::get_Lists, &qrtoc::IQRTOCCtrl::get_Ftsu,
        &qrtoc::IQRTOCCtrl::get_Tabs, &qrtoc::IQRTOCCtrl::get_Buttons};
    return (control_.Get()->*kGetters[id - 1])(value);
  }
  HRESULT Put(DISPID id, BSTR value) {
    using Putter = HRESULT (STDMETHODCALLTYPE qrtoc::IQRTOCCtrl::*)(BSTR);
    // Same order and same range of ids as the getters above.
    static constexpr Putter kPutters[] = {
        &qrtoc::IQRTOCCtrl::put_Frame, &qrtoc::IQRTOCCtrl::put_Extension, &qrtoc::IQRTOCCtrl::put_Contents,
        &qrtoc::IQRTOCCtrl::put_Index, &qrtoc::IQRTOCCtrl::put_Lists, &qrtoc::IQRTOCCtrl::put_Ftsu,
        &qrtoc::IQRTOCCtrl::put_Tabs, &qrtoc::IQRTOCCtrl::put_Buttons};
    return (control_.Get()->*kPutters[id - 1])(value);
  }
  // Gets a property as plain text for comparing: "<failed>" for a failed call, "<null>" for a null
  // string. The BSTR is freed here once its text is copied.
  std::wstring Read(DISPID id) {
    BSTR value = nullptr;
    const HRESULT result = Get(id, &value);
    std::wstring text = FAILED(result) ? L"<failed>" : Text(value);
    SysFreeString(value);
    return text;
  }

  // Released when the fixture object of a test is destroyed, which comes before TearDownTestSuite
  // shuts COM down.
  ComRef<qrtoc::IQRTOCCtrl> control_;
};

TEST_F(QrtocProperties, EveryPropertyStartsEmptyAndKeepsWhatIsPut) {
  for (DISPID id = qrtoc::kFrameId; id <= qrtoc::kButtonsId; ++id) {
    SCOPED_TRACE(qrtoc::kPropertyNames[id - 1]);
    EXPECT_EQ(Read(id), L"<null>");
    // For Frame this is "Frame ä|x": the name makes each value differ, so a put that landed in
    // another property would show. The hex escape ends at '|', which is no hex digit.
    const std::wstring value = std::wstring(qrtoc::kPropertyNames[id - 1]) + L" \xe4|x";
    Bstr text(value.c_str());
    EXPECT_EQ(Put(id, text), S_OK);
    EXPECT_EQ(Read(id), value);
    // An empty text is stored too and reads back as no string.
    Bstr empty(L"");
    EXPECT_EQ(Put(id, empty), S_OK);
    EXPECT_EQ(Read(id), L"<null>");
  }
}

TEST_F(QrtocProperties, NullPointersAreInvalidArguments) {
  for (DISPID id = qrtoc::kFrameId; id <= qrtoc::kButtonsId; ++id) {
    SCOPED_TRACE(qrtoc::kPropertyNames[id - 1]);
    EXPECT_EQ(Get(id, nullptr), E_INVALIDARG);
    // A null BSTR is refused, although COM code often treats it as an empty string; the L"" of the
    // test above is accepted.
    EXPECT_EQ(Put(id, nullptr), E_INVALIDARG);
  }
  EXPECT_EQ(control_->setCurrent(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(QrtocProperties, AGetFreesTheStringItsOutPointerHeld) {
  Bstr frame(L"SCR2");
  ASSERT_EQ(control_->put_Frame(frame), S_OK);
  // Were the old string not freed, the heap check of the BSTR cache would
  // not notice; what shows is that the pointer is replaced, not appended to.
  BSTR value = SysAllocString(L"old text");
  EXPECT_EQ(control_->get_Frame(&value), S_OK);
  EXPECT_EQ(Text(value), L"SCR2");
  SysFreeString(value);
}

TEST_F(QrtocProperties, SetCurrentAnswersTrueWithoutAMatch) {
  Bstr location(L"http://help/nowhere.htm");
  // Starts as false so that the true below can only come from the call.
  VARIANT_BOOL answer = VARIANT_FALSE;
  EXPECT_EQ(control_->setCurrent(location, &answer), S_OK);
  EXPECT_EQ(answer, VARIANT_TRUE);
}

TEST_F(QrtocProperties, ScriptsReachTheMembersByName) {
  struct Member {
    const wchar_t* name;
    DISPID id;
  };
  // The dispids are written out as numbers, not taken from the qrtoc constants, so a renumbering
  // there fails here.
  const Member members[] = {{L"Frame", 1}, {L"Extension", 2}, {L"Contents", 3}, {L"Index", 4}, {L"Lists", 5}, {L"Ftsu", 6}, {L"Tabs", 7}, {L"Buttons", 8}, {L"setCurrent", 9}};
  for (const Member& member : members) {
    // GetIDsOfNames takes pointers to non-const text, hence the cast.
    LPOLESTR name = const_cast<LPOLESTR>(member.name);
    DISPID id = 0;
    EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK) << member.name;
    EXPECT_EQ(id, member.id) << member.name;
  }

  // Each property put by dispid through Invoke lands in that property
  // (read through the vtable), and reads back through Invoke.
  VARIANT argument;
  VariantInit(&argument);
  VARIANT result;
  VariantInit(&result);
  for (DISPID id = qrtoc::kFrameId; id <= qrtoc::kButtonsId; ++id) {
    SCOPED_TRACE(qrtoc::kPropertyNames[id - 1]);
    const std::wstring value = L"value " + std::to_wstring(id);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(value.c_str());
    // A property put through Invoke must pass its new value as the argument named
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&argument, &named, 1, 1};
    EXPECT_EQ(control_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                               nullptr),
              S_OK);
    // Frees the string allocated in this round; the variant owns it.
    VariantClear(&argument);
    EXPECT_EQ(Read(id), value);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(control_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                               nullptr),
              S_OK);
    // Stops the test here on another type, since bstrVal could not be read then.
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(Text(result.bstrVal), value);
    VariantClear(&result);
  }

  argument.vt = VT_BSTR;
  argument.bstrVal = SysAllocString(L"file:///c:/help/topic.htm");
  // One unnamed argument: setCurrent's second parameter is its return value, which Invoke delivers
  // in result.
  DISPPARAMS call{&argument, nullptr, 1, 0};
  EXPECT_EQ(control_->Invoke(qrtoc::kSetCurrentId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call, &result,
                             nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  VariantClear(&argument);
}

TEST_F(QrtocProperties, TheClassDescribesItsDefaultInterface) {
  ComRef<IProvideClassInfo> provider = control_.As<IProvideClassInfo>(IID_IProvideClassInfo);
  ASSERT_TRUE(provider);
  ComRef<ITypeInfo> info;
  ASSERT_EQ(provider->GetClassInfo(info.Put()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, qrtoc::kClassId);
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  // The attributes belong to the type info and may not be read after this.
  info->ReleaseTypeAttr(attributes);
  ComRef<IOleObject> object = control_.As<IOleObject>(IID_IOleObject);
  ASSERT_TRUE(object);
  DWORD status = 0;
  EXPECT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  // In decimal 131473, the value the registration test expects under MiscStatus\1, so the object
  // and its registry entry agree.
  EXPECT_EQ(status, 0x20191u);
}

TEST_F(QrtocProperties, APagesParametersSetThePropertiesTheyName) {
  qrtoctest::ParameterBag bag;
  // Three of the eight properties; Contents, read below, stands for those the page leaves out.
  bag.values = {{L"Frame", L"TOPIC"}, {L"Ftsu", L"words.gif"}, {L"Buttons", L"Auf|Zu"}};
  ComRef<IPersistPropertyBag> persist = control_.As<IPersistPropertyBag>(IID_IPersistPropertyBag);
  ASSERT_TRUE(persist);
  ASSERT_EQ(persist->InitNew(), S_OK);
  ASSERT_EQ(persist->Load(&bag, nullptr), S_OK);
  EXPECT_EQ(Read(qrtoc::kFrameId), L"TOPIC");
  EXPECT_EQ(Read(qrtoc::kFtsuId), L"words.gif");
  EXPECT_EQ(Read(qrtoc::kButtonsId), L"Auf|Zu");
  EXPECT_EQ(Read(qrtoc::kContentsId), L"<null>");
  // The last TRUE asks for all properties, so the unset ones are written too, as empty texts and
  // in dispid order.
  ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
  using Written = std::vector<std::pair<std::wstring, std::wstring>>;
  EXPECT_EQ(bag.written, (Written{{L"Frame", L"TOPIC"},
                                  {L"Extension", L""},
                                  {L"Contents", L""},
                                  {L"Index", L""},
                                  {L"Lists", L""},
                                  {L"Ftsu", L"words.gif"},
                                  {L"Tabs", L""},
                                  {L"Buttons", L"Auf|Zu"}}));
}

TEST_F(QrtocProperties, AStreamKeepsThePropertiesAndADamagedOneChangesNone) {
  ComRef<IPersistStreamInit> persist = control_.As<IPersistStreamInit>(IID_IPersistStreamInit);
  ASSERT_TRUE(persist);
  Bstr contents(L"toc.gif");
  Bstr tabs(L"Inhalt");
  ASSERT_EQ(control_->put_Contents(contents), S_OK);
  ASSERT_EQ(control_->put_Tabs(tabs), S_OK);
  ComRef<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
  ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
  ULARGE_INTEGER size{};
  ASSERT_EQ(persist->GetSizeMax(&size), S_OK);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  // GetSizeMax may by its contract give an upper bound; here it has to be the exact number of
  // bytes saved.
  EXPECT_EQ(stat.cbSize.QuadPart, size.QuadPart);

  // A second control, whose properties start unset, so what it returns below must have come from
  // the stream.
  ComRef<qrtoc::IQRTOCCtrl> copy;
  ASSERT_HRESULT_SUCCEEDED(
      CoCreateInstance(qrtoc::kClassId, nullptr, CLSCTX_INPROC_SERVER, qrtoc::kInterfaceId, copy.PutVoid()));
  ComRef<IPersistStreamInit> copyPersist = copy.As<IPersistStreamInit>(IID_IPersistStreamInit);
  LARGE_INTEGER start{};
  // Save left the position at the end; without the seek Load would find nothing to read.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(copyPersist->Load(stream.Get()), S_OK);
  BSTR value = nullptr;
  copy->get_Contents(&value);
  EXPECT_EQ(Text(value), L"toc.gif");
  copy->get_Tabs(&value);
  EXPECT_EQ(Text(value), L"Inhalt");
  SysFreeString(value);

  // Cut after the mark and one length that claims more than is there.
  ComRef<IStream> damaged;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, damaged.Put()), S_OK);
  // Sixteen bytes in all, while the last number alone claims over two billion to follow.
  const DWORD head[] = {0x32435451, 3, 0x41414141, 0x7FFFFFF0};
  damaged->Write(head, sizeof head, nullptr);
  damaged->Seek(start, STREAM_SEEK_SET, nullptr);
  // Loaded into the copy, which already holds good values that a partial load could overwrite.
  EXPECT_TRUE(FAILED(copyPersist->Load(damaged.Get())));
  // The pointer was freed above; cleared, it does not reach the get as a dangling string.
  value = nullptr;
  copy->get_Contents(&value);
  EXPECT_EQ(Text(value), L"toc.gif");
  SysFreeString(value);
}

}  // namespace
