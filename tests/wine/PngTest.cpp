// The window layer's own PNG reader against the Windows Imaging Component, on the program's
// pictures (copied beside this test).

#include "Win32Png.h"

#include <gtest/gtest.h>

#include <wincodec.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty vector, which the tests catch by checking the size.
// Names are relative, so the tests must run in the folder that holds the pictures.
std::vector<std::uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reference: the system's decoder, in the same straight-alpha 0xAARRGGBB form.
bool DecodeWithWic(const std::vector<std::uint8_t>& file, int& width, int& height,
                   std::vector<std::uint32_t>& pixels) {
    // CoCreateInstance below needs COM initialised on this thread.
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
    // Each step needs the object made by the one before. The first failure ends the chain, leaving
    // done false and the later pointers null.
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()),
                                               static_cast<DWORD>(file.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        UINT w = 0, h = 0;
        converter->GetSize(&w, &h);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        // Rows are packed, w * 4 bytes each. The converter writes the bytes B, G, R, A, which a
        // little-endian machine reads as one number: 10 20 30 FF becomes 0xFF302010.
        pixels.assign(static_cast<std::size_t>(w) * h, 0);
        done = SUCCEEDED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                               reinterpret_cast<BYTE*>(pixels.data())));
    }
    // Runs after success and failure alike, skipping what was never made, and releases the users
    // before the objects they were built on.
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory})
        if (object != nullptr)
            object->Release();
    return done;
}

class ProgramPicture : public testing::TestWithParam<const char*> {};

TEST_P(ProgramPicture, ReadsAsTheSystemDecodesIt) {
    const std::vector<std::uint8_t> file = ReadFile(std::string(GetParam()) + ".png");
    ASSERT_FALSE(file.empty()) << GetParam();
    int width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
    std::vector<std::uint32_t> pixels, expected;
    ASSERT_TRUE(DecodeWithWic(file, expectedWidth, expectedHeight, expected));
    ASSERT_TRUE(ui::win32::ReadPng(file.data(), file.size(), width, height, pixels));
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    // Compares every pixel exactly, so the colour stored under a fully transparent pixel must
    // match as well.
    EXPECT_EQ(pixels, expected);
}

INSTANTIATE_TEST_SUITE_P(Resources, ProgramPicture,
                         testing::Values("kontrolli", "puhasta", "valju", "programmist",
                                         "tamsuvi"));

TEST(ProgramPictureReader, RefusesDamagedFiles) {
    std::vector<std::uint8_t> file = ReadFile("valju.png");
    // Makes sure that the 50 bytes kept below are a real cut.
    ASSERT_GT(file.size(), 60u);
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Fifty bytes hold the whole signature and header chunk, 8 + 25 = 33, so the reader must
    // notice that the data after them is missing. The copy is taken before the signature is
    // changed, so each check has one kind of damage.
    const std::vector<std::uint8_t> cut(file.begin(), file.begin() + 50);
    EXPECT_FALSE(ui::win32::ReadPng(cut.data(), cut.size(), width, height, pixels));
    // Byte 1 is the P of the PNG signature; the rest of the file stays whole.
    file[1] = 'X';
    EXPECT_FALSE(ui::win32::ReadPng(file.data(), file.size(), width, height, pixels));
}

} // namespace
