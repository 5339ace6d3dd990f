// The value texts of the settings file. Reading any text never fails; every integer, boolean
// and time of day reads back from the text written for it, under every locale's time format.
#include "FuzzSupport.h"
#include "store/RegionalTime.h"
#include "store/ValueText.h"

#include <QLocale>
#include <vector>

namespace {

using namespace pomelk;
using namespace pomelk::fuzz;

// The default RegionalTime comes first, then one for each locale Qt lists. The list is built once,
// because the target runs for every input, and is never empty, so its size can divide.
const std::vector<RegionalTime>& regionals() {
    static const std::vector<RegionalTime> all = [] {
        std::vector<RegionalTime> r{RegionalTime{}};
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            r.push_back(RegionalTime::fromLocale(locale));
        return r;
    }();
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const RegionalTime& regional = regionals()[in.word() % regionals().size()];
    const auto number = static_cast<std::int32_t>(in.word());
    // Reduced below to whole seconds within one day: 1999 becomes 1000.
    const std::uint32_t ms = in.word();
    const QString text = QString::fromUtf8(in.rest());

    // Text that does not parse is no finding; only a value that was read is written out and read
    // again.
    if (const auto value = parseInteger(text))
        require(parseInteger(integerText(*value)) == value, "a read integer reads back");
    if (const auto time = parseTimeOfDay(text, regional))
        require(time->ms() >= 0 && time->ms() < DateTime::kMsPerDay,
                "a read time is a time of day");

    require(parseInteger(integerText(number)) == number, "a written integer reads back");
    // The unsigned value is padded to eight digits, so -1 is written as $ffffffff and must read
    // back as -1.
    require(parseInteger(QStringLiteral("$%1").arg(static_cast<std::uint32_t>(number), 8, 16,
                                                   QLatin1Char('0'))) == number,
            "a hexadecimal pattern reads as its 32 bits");
    // An odd negative number leaves -1 as its remainder, so the test is against 0, not 1.
    require(parseInteger(boolText(number % 2 != 0)) == (number % 2 != 0 ? 1 : 0),
            "a written boolean reads back");

    // Written times carry whole seconds.
    const DateTime time = DateTime::fromMs(ms % DateTime::kMsPerDay / 1000 * 1000);
    require(parseTimeOfDay(timeOfDayText(time, regional), regional) == time,
            "a written time reads back under the settings that wrote it");
    return 0;
}
