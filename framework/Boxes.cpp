#include "framework/Boxes.h"

#include "framework/Dpi.h"
#include "framework/WindowHandles.h"

namespace {

constexpr wchar_t kBlankLine[] = L"\r\n\r\n";

std::wstring LinesLeftOut(std::size_t count, bool anyShown) {
    if (!anyShown)
        return L"詳しい内容の " + std::to_wstring(count) +
               L" 行は、画面に収まらないため省きました。";
    return L"このほかに " + std::to_wstring(count) +
           L" 行ありますが、画面に収まらないため省きました。";
}
constexpr wchar_t kExplanationsLeftOut[] =
    L"画面に収まらないため、説明の一部を省きました。ミルトワと同じフォルダーにある readme.txt "
    L"の「■ メッセージが出たとき」を見てください。";

// The text with the first `explanations` explanations and the first `lines` lines.
std::wstring Joined(const BoxText& text, std::size_t explanations, std::size_t lines) {
    std::wstring joined = text.lead;
    const auto paragraph = [&](const std::wstring& next) {
        if (!next.empty()) joined += (joined.empty() ? L"" : kBlankLine) + next;
    };
    for (std::size_t i = 0; i < explanations; ++i) paragraph(text.explanations[i]);
    if (explanations < text.explanations.size()) paragraph(kExplanationsLeftOut);
    for (const std::wstring& next : text.rest) paragraph(next);
    std::wstring details;
    for (std::size_t i = 0; i < lines; ++i) details += (i ? L"\r\n" : L"") + text.lines[i];
    if (const std::size_t leftOut = text.lines.size() - lines + text.linesLeftOut)
        details += (details.empty() ? L"" : L"\r\n") + LinesLeftOut(leftOut, lines > 0);
    paragraph(details);
    for (const std::wstring& next : text.closing) paragraph(next);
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
        const WindowDC screen(nullptr);
        const SelectedObject selected(screen.get(), font_.get());
        RECT area{0, 0, width_, 0};
        DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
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

std::wstring FittedText(const BoxText& text, HWND owner) {
    const Room room(owner);
    const std::size_t explanations = text.explanations.size();
    // The most lines that fit with every explanation, found by halves: each more line makes
    // the text no shorter.
    std::size_t fits = 0, tooMany = text.lines.size() + 1;
    while (tooMany - fits > 1) {
        const std::size_t middle = (fits + tooMany) / 2;
        (room.Holds(Joined(text, explanations, middle)) ? fits : tooMany) = middle;
    }
    if (fits > 0 || room.Holds(Joined(text, explanations, 0)))
        return Joined(text, explanations, fits);
    for (std::size_t kept = explanations; kept-- > 0;)
        if (room.Holds(Joined(text, kept, 0))) return Joined(text, kept, 0);
    return Joined(text, 0, 0);
}
