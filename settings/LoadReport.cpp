#include "settings/LoadReport.h"

#include "framework/Exception.h"

std::wstring LoadReport::Text() const {
    std::wstring text = consequence;
    for (const Details& paragraph : details) {
        text += L"\r\n\r\n" + paragraph.text;
        if (paragraph.systemCode) text += L"\r\n" + SystemCodeText(paragraph.systemCode);
    }
    return text;
}
