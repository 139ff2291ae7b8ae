#include "framework/Boxes.h"

#include <algorithm>

#include "framework/Dpi.h"
#include "framework/WindowHandles.h"

namespace {

constexpr wchar_t kBlankLine[] = L"\r\n\r\n";
constexpr wchar_t kParagraphsLeftOut[] =
    L"この先の説明と詳しい理由は、画面に収まらないため省きました。readme.txt の「■ メッセージが"
    L"出たとき」を見てください。";

std::wstring Joined(const BoxText& text, std::size_t paragraphs, std::size_t lines) {
    std::wstring joined;
    for (std::size_t i = 0; i < paragraphs; ++i)
        joined += (joined.empty() ? L"" : kBlankLine) + text.paragraphs[i];
    const std::size_t leftOut = text.lines.size() - lines + text.linesLeftOut;
    const auto line = [&](const std::wstring& next, bool first) {
        joined += (joined.empty() ? L"" : first ? kBlankLine : L"\r\n") + next;
    };
    for (std::size_t i = 0; i < lines; ++i) line(text.lines[i], i == 0);
    if (leftOut > 0 && (lines > 0 || paragraphs == text.paragraphs.size()))
        line(LinesLeftOut(leftOut), lines == 0);
    if (paragraphs < text.paragraphs.size())
        joined += kBlankLine + std::wstring(kParagraphsLeftOut);
    return joined;
}

// What a message box's text may take of the work area: all but its frame, caption, margins
// and button. The box lays its text out at a width of its own, narrowest under Wine: the
// height is measured at that width, which is wider on Windows, so that the text fits there
// too.
class Room {
  public:
    explicit Room(HWND owner) {
        const int dpi = WindowDpi(owner);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        height_ = monitor.rcWork.bottom - monitor.rcWork.top -
                  SystemMetricForDpi(SM_CYCAPTION, dpi) -
                  2 * SystemMetricForDpi(SM_CYFIXEDFRAME, dpi) - ScaleToDpi(kChrome, dpi);
        width_ = ScaleToDpi(kTextWidth, dpi);
        NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(dpi);
        font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    }

    bool Holds(const std::wstring& text) const {
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, font_.get());
        RECT area{0, 0, width_, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return area.bottom <= height_;
    }

  private:
    static constexpr int kChrome = 90;      // margins and the button, at 96 DPI
    static constexpr int kTextWidth = 264;  // at 96 DPI
    int height_ = 0;
    int width_ = 0;
    UniqueHFont font_;
};

}  // namespace

std::wstring LinesLeftOut(std::size_t count) {
    return L"ほかに " + std::to_wstring(count) + L" 件あります（画面に収まらないため省きました）。";
}

std::wstring FittedText(const BoxText& text, HWND owner) {
    const Room room(owner);
    const std::size_t paragraphs = text.paragraphs.size();
    std::wstring whole = Joined(text, paragraphs, text.lines.size());
    if (room.Holds(whole)) return whole;
    // The most lines that fit, found by halves: each more line makes the text no shorter.
    std::size_t fits = 0, tooMany = text.lines.size();
    while (tooMany - fits > 1) {
        const std::size_t middle = (fits + tooMany) / 2;
        (room.Holds(Joined(text, paragraphs, middle)) ? fits : tooMany) = middle;
    }
    if (fits > 0 || room.Holds(Joined(text, paragraphs, 0))) return Joined(text, paragraphs, fits);
    for (std::size_t kept = paragraphs; kept-- > 2;)
        if (room.Holds(Joined(text, kept, 0))) return Joined(text, kept, 0);
    return Joined(text, std::min<std::size_t>(paragraphs, 1), 0);
}
