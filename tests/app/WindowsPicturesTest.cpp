// The Windows build's pictures, read from the program's resources as the windows load them,
// against the PNG files that the Qt build shows (copied beside this test), decoded by the
// system's own decoder: the same size and, pixel for pixel, the same colour and alpha.

#include "Graphics.h"

// The system's declarations and the backend's pixels of a picture.
#include "Win32Native.h"

#include <gtest/gtest.h>

#include <wincodec.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct TDecoded {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // 0xAARRGGBB, straight alpha, from the top row down
};

std::wstring BesideThisTest(const std::wstring& name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

std::vector<BYTE> ReadFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reference: the Windows Imaging Component's reading of the PNG file.
bool DecodePng(std::vector<BYTE>& file, TDecoded& decoded) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        return false;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    bool done = false;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(file.data(), static_cast<DWORD>(file.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        UINT width = 0, height = 0;
        converter->GetSize(&width, &height);
        decoded.Width = static_cast<int>(width);
        decoded.Height = static_cast<int>(height);
        decoded.Pixels.assign(static_cast<std::size_t>(width) * height, 0);
        done = SUCCEEDED(converter->CopyPixels(nullptr, width * 4,
                                               static_cast<UINT>(decoded.Pixels.size() * 4),
                                               reinterpret_cast<BYTE*>(decoded.Pixels.data())));
    }
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory})
        if (object != nullptr)
            object->Release();
    return done;
}

class ProgramPicture : public testing::TestWithParam<const char*> {};

TEST_P(ProgramPicture, LoadsAsThePngThatTheQtBuildShows) {
    const std::string name = GetParam();
    std::vector<BYTE> file = ReadFile(BesideThisTest(ui::win32::Wide(name + ".png")));
    ASSERT_FALSE(file.empty()) << name << ".png beside the test";
    TDecoded expected;
    ASSERT_TRUE(DecodePng(file, expected));
    TBitmap picture;
    ASSERT_TRUE(picture.LoadFromResourceName(name));
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.Width(), expected.Width);
    EXPECT_EQ(picture.Height(), expected.Height);
    EXPECT_EQ(picture.Image()->Pixels, expected.Pixels);
}

INSTANTIATE_TEST_SUITE_P(Resources, ProgramPicture,
                         testing::Values("kontrolli", "puhasta", "valju", "programmist",
                                         "tamsuvi"));

TEST(ProgramPictures, AMissingOneLeavesThePictureAsItWas) {
    TBitmap picture;
    ASSERT_TRUE(picture.LoadFromResourceName("valju"));
    EXPECT_FALSE(picture.LoadFromResourceName("puudub"));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 16);
}

} // namespace
