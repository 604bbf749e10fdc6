// The icon that Explorer and the taskbar show for Project1.exe before it runs is
// the program's own picture, pixel for pixel: the build writes it from the XPM.

#include <windows.h>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "app/MainIcon.xpm"

namespace {

// Project1.exe lies beside this test program.
std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Project1.exe";
}

TEST(MainIconResourceTest, IsTheProgramIconPixelForPixel)
{
    const HMODULE program =
        LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << GetLastError();
    const auto icon = static_cast<HICON>(LoadImageW(program, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr) << GetLastError();
    const QImage shown = QImage::fromHICON(icon).convertToFormat(QImage::Format_ARGB32);
    DestroyIcon(icon);
    FreeLibrary(program);

    const QImage designed = QImage(MainIcon).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(designed.size(), QSize(32, 32));
    ASSERT_EQ(shown.size(), designed.size());
    for (int y = 0; y < designed.height(); ++y) {
        for (int x = 0; x < designed.width(); ++x) {
            const QColor want = designed.pixelColor(x, y);
            const QColor got = shown.pixelColor(x, y);
            if (want.alpha() == 0)
                EXPECT_EQ(got.alpha(), 0) << x << "," << y;
            else
                EXPECT_EQ(got.name(QColor::HexArgb), want.name(QColor::HexArgb)) << x << "," << y;
        }
    }
}

}  // namespace
