#include "settings/LoadReport.h"

#include "framework/Exception.h"
#include "framework/Text.h"

std::wstring LoadReport::Text() const {
    std::wstring text = Cp932ToWide(consequence);
    for (const Details& paragraph : details) {
        text += L"\r\n\r\n" + Cp932ToWide(paragraph.text);
        if (paragraph.systemCode) text += L"\r\n" + SystemCodeText(paragraph.systemCode);
    }
    return text;
}
