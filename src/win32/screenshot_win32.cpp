// Saving a window's picture with the flat GDI+ interface.
#include "win32/screenshot_win32.h"

namespace tq::win32 {
namespace {

struct StartupInput {
  UINT32 version = 1;
  void* debugCallback = nullptr;
  BOOL suppressBackgroundThread = FALSE;
  BOOL suppressExternalCodecs = FALSE;
};

using Startup = int(WINAPI*)(ULONG_PTR*, const StartupInput*, void*);
using Shutdown = void(WINAPI*)(ULONG_PTR);
using FromBitmap = int(WINAPI*)(HBITMAP, HPALETTE, void**);
using SaveToFile = int(WINAPI*)(void*, const wchar_t*, const CLSID*, const void*);
using Dispose = int(WINAPI*)(void*);
using SetResolution = int(WINAPI*)(void*, float, float);
using CompositorFlush = HRESULT(WINAPI*)();

constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

template <typename Function>
Function Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Paints the window, frame and controls included, and has the paint on the screen before its
// pixels are read: the drawing calls are flushed and, where a compositor puts windows on the
// screen (dwmapi), its next frame is waited for.
void PaintOntoTheScreen(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
  ::GdiFlush();
  // Wine keeps a window's paint in memory and hands it to the screen when the window's thread
  // looks for a message and finds none.
  MSG none;
  ::PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE);
  if (HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll")) {
    if (auto flush = Entry<CompositorFlush>(dwm, "DwmFlush")) flush();
    ::FreeLibrary(dwm);
  }
}

// The screen's pixels under the window, frame and caption included.
HBITMAP CopyOfScreen(HWND window) {
  RECT outer{};
  ::GetWindowRect(window, &outer);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP picture = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, picture);
  ::BitBlt(memory, 0, 0, width, height, screen, outer.left, outer.top, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return picture;
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::wstring& pngPath, float dotsPerInch) {
  HMODULE gdiplus = ::LoadLibraryW(L"gdiplus.dll");
  if (gdiplus == nullptr) return false;
  auto startup = Entry<Startup>(gdiplus, "GdiplusStartup");
  auto shutdown = Entry<Shutdown>(gdiplus, "GdiplusShutdown");
  auto fromBitmap = Entry<FromBitmap>(gdiplus, "GdipCreateBitmapFromHBITMAP");
  auto setResolution = Entry<SetResolution>(gdiplus, "GdipBitmapSetResolution");
  auto save = Entry<SaveToFile>(gdiplus, "GdipSaveImageToFile");
  auto dispose = Entry<Dispose>(gdiplus, "GdipDisposeImage");
  ULONG_PTR token = 0;
  StartupInput input;
  bool saved = false;
  // Written beside the file and renamed over it, so that a file of the name is never left half written.
  std::wstring temporary = pngPath + L".tmp";
  if (startup && shutdown && fromBitmap && save && dispose && startup(&token, &input, nullptr) == 0) {
    void* image = nullptr;
    if (fromBitmap(bitmap, nullptr, &image) == 0) {
      if (dotsPerInch > 0 && setResolution) setResolution(image, dotsPerInch, dotsPerInch);
      saved = save(image, temporary.c_str(), &kPngEncoder, nullptr) == 0;
      dispose(image);
    }
    shutdown(token);
  }
  ::FreeLibrary(gdiplus);
  if (saved) saved = ::MoveFileExW(temporary.c_str(), pngPath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!saved) ::DeleteFileW(temporary.c_str());
  return saved;
}

bool SaveWindowPicture(HWND window, const std::wstring& pngPath) {
  PaintOntoTheScreen(window);
  HBITMAP picture = CopyOfScreen(window);
  bool saved = SaveBitmapPng(picture, pngPath);
  ::DeleteObject(picture);
  return saved;
}

}  // namespace tq::win32
