// The version information and manifest of both Windows programs, and the desktop program's
// icon, read from the files the way Explorer and the program loader read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Converts in two calls, the first only to learn the length. With -1 as the input length the count
// includes the terminating zero, so "tamsuvi.exe" gives 12 and the string gets 11 characters; a
// failed call gives 0 and an empty string.
std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    return text;
}

fs::path BesideThisTest(const std::string& file) {
    std::wstring self(MAX_PATH, L'\0');
    // The call returns the length without the terminating zero, so this cuts the padding off; left
    // in, the zeros would become part of the path.
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    return fs::path(self).parent_path() / Wide(file);
}

// Holds a copy of a file's whole version resource. The queries return pointers into that buffer,
// so both readers copy what they find into a string of their own.
class VersionBlock {
public:
    explicit VersionBlock(const fs::path& file) {
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
        data_.resize(size);
        // A file without version information and a failed read both leave the buffer empty, which
        // is what Found() tests.
        if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) {
            data_.clear();
        }
    }
    bool Found() const { return !data_.empty(); }

    std::wstring String(const wchar_t* name) const {
        // The eight hexadecimal digits are the string table's language and code page. Strings
        // stored under another pair are not found and read as "(none)".
        const std::wstring path = L"\\StringFileInfo\\042504B0\\" + std::wstring(name);
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) {
            return L"(none)";
        }
        return static_cast<const wchar_t*>(value); // ends with its own terminating zero
    }

    std::wstring FixedFileVersion() const {
        void* value = nullptr;
        UINT length = 0;
        // The path "\\" names the root block, the fixed binary version, which is stored apart from
        // the strings and can differ from them.
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length)) {
            return L"(none)";
        }
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    }

private:
    std::vector<char> data_;
};

std::string Manifest(const fs::path& file) {
    // Mapped as data only: none of the program's code runs.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return "";
    }
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        // Resource data has no terminating zero, so the length comes from the resource. The copy
        // must be made before FreeLibrary, which unmaps the bytes.
        text.assign(bytes, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// The program's file name.
class VersionResource : public testing::TestWithParam<std::string> {};

TEST_P(VersionResource, NamesTheProductTheProjectVersionAndTheMaker) {
    const VersionBlock block(BesideThisTest(GetParam()));
    // Stops here when there is no version block, so that no query runs on an empty buffer.
    ASSERT_TRUE(block.Found());
    const std::wstring version = Wide(TAMSUVI_EXPECTED_VERSION);
    const std::wstring maker = Wide(TAMSUVI_EXPECTED_MAKER);
    EXPECT_EQ(block.FixedFileVersion(), version);
    EXPECT_EQ(block.String(L"FileVersion"), version);
    EXPECT_EQ(block.String(L"ProductVersion"), version);
    EXPECT_EQ(block.String(L"ProductName"), L"Tamsuvi");
    EXPECT_EQ(block.String(L"FileDescription"), L"Tamsuvi");
    EXPECT_EQ(block.String(L"CompanyName"), maker);
    EXPECT_EQ(block.String(L"LegalCopyright"), maker);
    EXPECT_EQ(block.String(L"OriginalFilename"), Wide(GetParam()));
}

TEST_P(VersionResource, ManifestAsksForUtf8AndTheCallersRightsAndCarriesTheProjectVersion) {
    const std::string manifest = Manifest(BesideThisTest(GetParam()));
    // The searches compare raw text, so spacing and attribute order count. An unreadable file or a
    // missing manifest gives an empty string and fails them all.
    EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
    // Without an execution level, Windows runs a 32-bit program with its writes to protected
    // folders and registry keys redirected into the user's virtual store.
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("version=\"" TAMSUVI_EXPECTED_VERSION "\""), std::string::npos)
        << manifest;
}

// The pixel sizes of the program's icon group, from its directory entries (a width byte of 0
// stands for 256).
std::vector<int> IconSizes(const fs::path& file) {
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    std::vector<int> sizes;
    if (module == nullptr) {
        return sizes;
    }
    if (HRSRC found = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14))) {
        const auto* bytes =
            static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
        // The image count is a little-endian word at offset 4: bytes 04 00 give 4.
        const int count = bytes[4] | bytes[5] << 8;
        constexpr int HeaderSize = 6, EntrySize = 14;
        for (int i = 0; i < count; ++i) {
            // The first byte of an entry is its width; the fourth entry's lies at 6 + 3 * 14 = 48.
            const int width = bytes[HeaderSize + i * EntrySize];
            sizes.push_back(width == 0 ? 256 : width);
        }
    }
    FreeLibrary(module);
    // Sorted, so the order of the images in the file does not matter; a size held twice stays
    // twice and fails the comparison.
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST(ProgramIcon, HoldsTheSizesThatWindowsShows) {
    EXPECT_EQ(IconSizes(BesideThisTest("tamsuvi.exe")), (std::vector<int>{16, 32, 48, 256}));
}

// GoogleTest allows only letters, digits and underscores in these names, so "tamsuvi-check.exe"
// becomes "tamsuvicheck". Names must also stay distinct between the programs.
std::string FileName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char c : info.param.substr(0, info.param.find('.'))) {
        if (c != '-') {
            name += c;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource,
                         testing::Values("tamsuvi.exe", "tamsuvi-check.exe"), FileName);

} // namespace
