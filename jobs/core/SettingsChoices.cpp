/*
 * Builds the fixed choice lists of the combo boxes and one static table that pairs each box name
 * with its list and its default. The table is built on the first call to settings() and then kept
 * until the program ends, so the pointers settingOf() returns stay valid. Lookups scan the table
 * in its reset order.
 */
#include "jobs/core/SettingsChoices.h"

#include <iterator>

namespace SettingsChoices {

QStringList frameRates()
{
    return {QStringLiteral("14.985"), QStringLiteral("23.975"), QStringLiteral("25.0"),
            QStringLiteral("29.97")};
}

QStringList frameSizes()
{
    // Not sorted: "480x480" stands where it always stood.
    return {QStringLiteral("128x96"),  QStringLiteral("160x120"), QStringLiteral("176x144"),
            QStringLiteral("320x180"), QStringLiteral("320x240"), QStringLiteral("352x288"),
            QStringLiteral("640x272"), QStringLiteral("480x480"), QStringLiteral("640x360"),
            QStringLiteral("640x480"), QStringLiteral("720x306"), QStringLiteral("720x320")};
}

// Drops the first four sizes, so the list starts at "320x240": mid(4) of the twelve leaves eight,
// and "480x480", the MP4 default, is among them.
QStringList mp4FrameSizes() { return frameSizes().mid(4); }

QStringList videoBitRates()
{
    return {QStringLiteral("40"),   QStringLiteral("80"),  QStringLiteral("120"), QStringLiteral("128"),
            QStringLiteral("256"),  QStringLiteral("384"), QStringLiteral("512"), QStringLiteral("600"),
            QStringLiteral("640"),  QStringLiteral("768"), QStringLiteral("800"), QStringLiteral("900"),
            QStringLiteral("1000"), QStringLiteral("1500")};
}

QStringList audioBitRates()
{
    return {QStringLiteral("4.75k"), QStringLiteral("5.15k"), QStringLiteral("5.9k"),
            QStringLiteral("6.7k"),  QStringLiteral("7.4k"),  QStringLiteral("7.95k"),
            QStringLiteral("10.2k"), QStringLiteral("12.2k")};
}

const std::vector<Setting> &settings()
{
    static const Setting rows[] = {
        {QStringLiteral("cmbFPSAVI"), frameRates(), QStringLiteral("25.0")},
        {QStringLiteral("cmbSizeAVI"), frameSizes(), QStringLiteral("320x240")},
        {QStringLiteral("cmbFPSWMV"), frameRates(), QStringLiteral("25.0")},
        {QStringLiteral("cmbSizeWMV"), frameSizes(), QStringLiteral("320x240")},
        {QStringLiteral("cmbSizeMOV"), frameSizes(), QStringLiteral("320x240")},
        {QStringLiteral("cmbVBRMP4"), videoBitRates(), QStringLiteral("512")},
        {QStringLiteral("cmbFPSMP4"), frameRates(), QStringLiteral("25.0")},
        {QStringLiteral("cmbSizeMP4"), mp4FrameSizes(), QStringLiteral("480x480")},
        {QStringLiteral("cmbVBR3GP"), videoBitRates(), QStringLiteral("120")},
        {QStringLiteral("cmbFPS3GP"), frameRates(), QStringLiteral("14.985")},
        {QStringLiteral("cmbSize3GP"), frameSizes(), QStringLiteral("176x144")},
        {QStringLiteral("cmbAB3GP"), audioBitRates(), QStringLiteral("4.75k")},
    };
    // A row added or removed without changing SettingCount in the header stops the build.
    static_assert(std::size(rows) == SettingCount, "one row per setting");
    // A function-local static is initialised once, and thread-safely, on first use; every caller
    // then shares this one vector.
    static const std::vector<Setting> table(std::begin(rows), std::end(rows));
    return table;
}

const Setting *settingOf(const QString &box)
{
    // Linear scan with a case-sensitive compare; the first row whose box equals the name wins.
    for (const Setting &setting : settings()) {
        if (setting.box == box)
            return &setting;
    }
    // An unknown name gives null, which callers must test before use.
    return nullptr;
}

} // namespace SettingsChoices
