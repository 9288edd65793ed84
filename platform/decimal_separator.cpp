/*
 * Switches both C library and Qt number formatting to the C locale, with group separators left
 * out.
 */
#include "platform/decimal_separator.h"

#include <QLocale>
#include <clocale>

namespace platform {

void UseDotDecimalSeparator() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(c);
}

}  // namespace platform
