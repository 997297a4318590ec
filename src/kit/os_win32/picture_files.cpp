// picture_files.cpp -- pictures on Windows: decoded and screenshots encoded
// by the Windows Imaging Component, the system's own codecs.
#include "../common/common.h"
#include "os_win32.h"

#include <wincodec.h>

#include <cstdio>
#include <ctime>

namespace {

using kit::LargestSide;
using kit::win32::ComPointer;

// The factory of the calling thread, made at its first use there: WIC wants
// COM on each thread that decodes. The threads of a batch release theirs as
// they end (endDecodingThread); the game's own thread keeps its one for the
// life of the process. Plain pointers: see comOnThisThread.
thread_local IWICImagingFactory* Factory = nullptr;
thread_local bool BatchThreadCom = false;

IWICImagingFactory* factory() {
    if (Factory == nullptr && kit::win32::comOnThisThread()) {
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&Factory));
    }
    return Factory;
}

// The frame's pixels as straight-alpha BGRA, which in memory are the
// picture's 0xAARRGGBB words; pictures without alpha come out opaque.
bool copyFrame(IWICBitmapSource* frame, KitImage& decoded) {
    ComPointer<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, converted.put()))) {
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > static_cast<UINT>(LargestSide) || height > static_cast<UINT>(LargestSide)) {
        return false;
    }
    decoded.Width = static_cast<int>(width);
    decoded.Height = static_cast<int>(height);
    decoded.Pixels.resize(static_cast<size_t>(width) * height);
    const UINT stride = width * static_cast<UINT>(sizeof(uint32_t));
    if (FAILED(converted->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(decoded.Pixels.data())))) {
        decoded = KitImage{};
        return false;
    }
    return true;
}

// Writes the picture's colours as 24-bit BGR into a new PNG on stream.
bool encodePng(IWICImagingFactory* wic, IStream* stream, const KitImage& picture) {
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    ComPointer<IPropertyBag2> options;
    if (FAILED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), options.put())) ||
        FAILED(frame->Initialize(options.get()))) {
        return false;
    }
    const UINT width = static_cast<UINT>(picture.Width);
    const UINT height = static_cast<UINT>(picture.Height);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format))) {
        return false;
    }
    // The words' top byte is not alpha: the file is opaque whatever it holds.
    std::vector<BYTE> row(static_cast<size_t>(width) * 3);
    if (format == GUID_WICPixelFormat24bppBGR) {
        for (UINT y = 0; y < height; ++y) {
            const uint32_t* words = picture.Pixels.data() + static_cast<size_t>(y) * width;
            for (UINT x = 0; x < width; ++x) {
                row[3 * x] = static_cast<BYTE>(words[x]);
                row[3 * x + 1] = static_cast<BYTE>(words[x] >> 8);
                row[3 * x + 2] = static_cast<BYTE>(words[x] >> 16);
            }
            if (FAILED(frame->WritePixels(1, width * 3, width * 3, row.data()))) {
                return false;
            }
        }
    } else {
        // The encoder chose its own layout: hand it the words, opaque.
        std::vector<uint32_t> opaque(picture.Pixels);
        for (uint32_t& word : opaque) {
            word |= 0xff000000u;
        }
        ComPointer<IWICBitmap> bitmap;
        if (FAILED(wic->CreateBitmapFromMemory(
                width, height, GUID_WICPixelFormat32bppBGRA, width * 4, width * height * 4,
                reinterpret_cast<BYTE*>(opaque.data()), bitmap.put())) ||
            FAILED(frame->WriteSource(bitmap.get(), nullptr))) {
            return false;
        }
    }
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

namespace kit {

bool decodePicture(const char* path, KitImage& decoded) {
    IWICImagingFactory* wic = factory();
    if (wic == nullptr) {
        return false;
    }
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    if (FAILED(wic->CreateDecoderFromFilename(win32::wide(path).c_str(), nullptr, GENERIC_READ,
                                              WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put()))) {
        return false;
    }
    return copyFrame(frame.get(), decoded);
}

void prepareDecoding() {}

void startDecodingThread() {
    BatchThreadCom = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

void endDecodingThread() {
    if (Factory != nullptr) {
        Factory->Release();
        Factory = nullptr;
    }
    if (BatchThreadCom) {
        CoUninitialize();
        BatchThreadCom = false;
    }
}

NewFile writeNewPng(const KitImage& picture, const std::string& path, std::string& why) {
    IWICImagingFactory* wic = factory();
    if (wic == nullptr) {
        why = path + ": the system's picture encoder is missing";
        return NewFile::Failed;
    }
    const std::wstring name = win32::wide(path);
    // A new file only: a name already taken is never overwritten.
    ComPointer<IStream> stream;
    const HRESULT opened =
        SHCreateStreamOnFileEx(name.c_str(), STGM_WRITE | STGM_SHARE_DENY_WRITE | STGM_FAILIFTHERE,
                               FILE_ATTRIBUTE_NORMAL, TRUE, nullptr, stream.put());
    if (opened == HRESULT_FROM_WIN32(ERROR_FILE_EXISTS) ||
        opened == HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)) {
        return NewFile::NameTaken;
    }
    if (FAILED(opened)) {
        why = path + ": " + win32::describeResult(opened);
        return NewFile::Failed;
    }
    const bool written = encodePng(wic, stream.get(), picture);
    const HRESULT flushed = written ? stream->Commit(STGC_DEFAULT) : E_FAIL;
    stream.reset();
    if (written && SUCCEEDED(flushed)) {
        return NewFile::Written;
    }
    why = path + ": " + (written ? win32::describeResult(flushed) : "the PNG encoder failed");
    DeleteFileW(name.c_str());
    return NewFile::Failed;
}

bool localCalendar(int64_t calendarSeconds, std::tm& local) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    return localtime_s(&local, &seconds) == 0;
}

} // namespace kit
