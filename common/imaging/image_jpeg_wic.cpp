// JPEG through the Windows Imaging Component, behind the kit's interface.
// Each call initialises COM for its own duration, so callers need not.
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstring>

#include "common/imaging/image_kit.h"
#include "common/win/handles.h"

namespace imgkit {
namespace {

// Owns one COM reference and releases it on destruction. Copying is disabled because two holders
// would release the same reference twice.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  // For calls that return an interface through a pointer. A reference already held is not released
  // here, so use it on an empty holder only.
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// A JPEG starts with the marker FF D8, and the next marker starts with FF again. Null or short
// data is refused before a byte is read.
bool LooksLikeJpeg(const uint8_t* data, size_t size) {
  return data && size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// COM must already be initialised on this thread. The caller owns the returned reference; null
// means failure.
IWICImagingFactory* CreateFactory() {
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return nullptr;
  return factory;
}

// The first frame of a JPEG in memory, with COM and the codec factory
// alive as long as it is.
class JpegSource {
 public:
  int Open(const uint8_t* data, size_t size) {
    if (!LooksLikeJpeg(data, size)) return kImageBadFormat;
    // The stream takes its size as a 32-bit DWORD, so a larger size would be cut short by the cast
    // below.
    if (size > 0xFFFFFFFFu) return kImageBadRange;
    *factory.out() = CreateFactory();
    if (!factory.get()) return kImageUnsupported;
    // The stream reads the caller's bytes in place, so data must stay valid as long as this object
    // is used.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))))
      return kImageNoMemory;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatJpeg, nullptr, decoder.out())) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, frame.out())))
      return kImageBadFormat;
    return kImageOk;
  }
  // Members are destroyed in reverse order, so being declared first keeps COM initialised until
  // the interfaces below are released.
  tsl::ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
};

int ReadInfo(IWICBitmapFrameDecode* frame, JpegInfo* info) {
  UINT w = 0, h = 0;
  WICPixelFormatGUID format;
  if (FAILED(frame->GetSize(&w, &h)) || FAILED(frame->GetPixelFormat(&format))) return kImageBadFormat;
  // Checked while still unsigned, so the casts to int below cannot overflow.
  if (w < 1 || h < 1 || w > static_cast<UINT>(kMaxImageSide) || h > static_cast<UINT>(kMaxImageSide))
    return kImageBadFormat;
  info->width = static_cast<int>(w);
  info->height = static_cast<int>(h);
  // Any format but 8-bit grey counts as 24 bits, because JpegDecode converts it to BGR.
  info->bitsPerPixel = IsEqualGUID(format, GUID_WICPixelFormat8bppGray) ? 8 : 24;
  return kImageOk;
}

}  // namespace

int JpegReadInfo(const uint8_t* data, size_t size, JpegInfo* info) {
  JpegSource source;
  int status = source.Open(data, size);
  if (status != kImageOk) return status;
  JpegInfo local{};
  status = ReadInfo(source.frame.get(), &local);
  // info may be null to only check the data, and is written on success alone.
  if (status == kImageOk && info) *info = local;
  return status;
}

int JpegDecode(const uint8_t* data, size_t size, ImageDescriptor* image) {
  if (!image) return kImageBadRange;
  JpegSource source;
  int status = source.Open(data, size);
  if (status != kImageOk) return status;
  JpegInfo info{};
  status = ReadInfo(source.frame.get(), &info);
  if (status != kImageOk) return status;
  Com<IWICFormatConverter> converter;
  const WICPixelFormatGUID& target = info.bitsPerPixel == 8 ? GUID_WICPixelFormat8bppGray : GUID_WICPixelFormat24bppBGR;
  if (FAILED(source.factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(source.frame.get(), target, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return kImageUnsupported;
  ImageDescriptor work{};
  // For 8 bits this starts with the grey-ramp palette, which is what the grey pixels copied below
  // need.
  status = AllocateImage(&work, info.width, info.height, info.bitsPerPixel);
  if (status != kImageOk) return status;
  // The null rectangle means the whole frame. Pixels go into work first, so a failure leaves the
  // caller's image unchanged.
  if (FAILED(converter->CopyPixels(nullptr, work.rowBytes, work.header.sizeImage, work.buffer))) {
    FreeImage(&work);
    return kImageDataDamaged;
  }
  *image = work;  // an out parameter: whatever it held is not ours to free
  return kImageOk;
}

int JpegEncode(const ImageDescriptor& image, int quality, std::vector<uint8_t>* out) {
  if (!out || !IsAreaValid(image)) return kImageBadRange;
  // WIC takes 24-bit BGR rows; anything else is converted first.
  ImageDescriptor converted{};
  const ImageDescriptor* source = &image;
  if (image.header.bitCount != 24) {
    const int status = ConvertTo24Bits(image, &converted);
    if (status != kImageOk) return status;
    source = &converted;
  }
  // Frees the converted copy on every return below. It is declared before the COM pointers, so the
  // pixels outlive the encoder.
  struct Release {
    ImageDescriptor* image;
    ~Release() { FreeImage(image); }
  } release{&converted};

  tsl::ComScope com;
  Com<IWICImagingFactory> factory;
  *factory.out() = CreateFactory();
  if (!factory.get()) return kImageUnsupported;
  Com<IStream> memory;
  // TRUE makes the stream free its memory on the last release, so the bytes must be copied out
  // before memory goes away.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.out()))) return kImageNoMemory;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), options.out())))
    return kImageUnsupported;
  if (options.get()) {
    PROPBAG2 name{};
    name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    // WIC takes the quality as a float up to 1: 75 becomes 0.75, 0 is raised to 0.01 and 150 is
    // lowered to 1. It must be set before the frame is initialised with these options.
    value.fltVal = static_cast<float>(quality < 1 ? 1 : quality > 100 ? 100
                                                                      : quality) /
                   100.0f;
    options->Write(1, &name, &value);  // a codec without the option keeps its default
  }
  const UINT w = static_cast<UINT>(ImageWidth(*source)), h = static_cast<UINT>(ImageHeight(*source));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  // SetPixelFormat may replace format with the nearest one the codec supports, so it is compared
  // again; rows of another layout would be misread.
  if (FAILED(frame->Initialize(options.get())) || FAILED(frame->SetSize(w, h)) ||
      FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
    return kImageUnsupported;
  // The last row counts only its pixels, as a full row from startX could run past the buffer. An
  // area 4 wide and 3 high with rowBytes 32 gives 32 * 2 + 12 = 76.
  const UINT bytes = static_cast<UINT>(source->rowBytes * (h - 1) + w * 3);
  if (FAILED(frame->WritePixels(h, source->rowBytes, bytes,
                                PixelAt(*source, source->startX, source->startY))) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit()))
    return kImageWriteFailed;
  STATSTG stat{};
  HGLOBAL global = nullptr;
  // The length comes from the stream because the memory block behind it can be larger than what
  // was written. STATFLAG_NONAME avoids a name string that would have to be freed.
  if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(memory.get(), &global)))
    return kImageWriteFailed;
  const void* bytesOut = GlobalLock(global);
  if (!bytesOut) return kImageWriteFailed;
  // The first change to out, so any earlier failure leaves it as it was.
  out->assign(static_cast<const uint8_t*>(bytesOut), static_cast<const uint8_t*>(bytesOut) + stat.cbSize.QuadPart);
  GlobalUnlock(global);
  return kImageOk;
}

}  // namespace imgkit
