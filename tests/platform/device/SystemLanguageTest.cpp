#include "platform/device/SystemLanguage.hpp"

#include "platform/device/DeviceTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace platform {
namespace {

using devicetest::ScopedEnv;

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleToLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleToLanguage, GivesTheEnglishNameOfTheLanguage) {
    EXPECT_EQ(systemLanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// The seven game languages, in the forms systems really report them.
INSTANTIATE_TEST_SUITE_P(
    GameLanguages, LocaleToLanguage,
    testing::Values(LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"pt_PT", "Portuguese"},
                    LocaleCase{"ru_RU", "Russian"}, LocaleCase{"ru_UA.KOI8-U", "Russian"},
                    LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"en_GB.ISO-8859-1", "English"},
                    LocaleCase{"fr_FR@euro", "French"}, LocaleCase{"fr_CA.UTF-8@euro", "French"},
                    LocaleCase{"de", "German"}, LocaleCase{"de_AT.utf8", "German"},
                    LocaleCase{"it_IT", "Italian"}, LocaleCase{"it", "Italian"},
                    LocaleCase{"es_ES", "Spanish"}, LocaleCase{"es_MX.UTF-8", "Spanish"}));

INSTANTIATE_TEST_SUITE_P(
    OtherLanguages, LocaleToLanguage,
    testing::Values(
        LocaleCase{"ja_JP.UTF-8", "Japanese"}, LocaleCase{"zh_CN.GB18030", "Chinese"},
        LocaleCase{"zh_TW.UTF-8", "Chinese"}, LocaleCase{"ko_KR.EUC-KR", "Korean"},
        LocaleCase{"nl_NL", "Dutch"}, LocaleCase{"pl_PL.UTF-8", "Polish"}, LocaleCase{"tr_TR", "Turkish"},
        LocaleCase{"ar_EG.UTF-8", "Arabic"}, LocaleCase{"sv_SE", "Swedish"},
        LocaleCase{"nb_NO.UTF-8", "Norwegian"}, LocaleCase{"nn_NO", "Norwegian"},
        LocaleCase{"da_DK", "Danish"}, LocaleCase{"fi_FI", "Finnish"}, LocaleCase{"cs_CZ", "Czech"},
        LocaleCase{"hu_HU", "Hungarian"}, LocaleCase{"el_GR", "Greek"}, LocaleCase{"he_IL", "Hebrew"},
        LocaleCase{"iw_IL", "Hebrew"}, LocaleCase{"uk_UA", "Ukrainian"}, LocaleCase{"vi_VN", "Vietnamese"},
        LocaleCase{"th_TH", "Thai"}, LocaleCase{"id_ID", "Indonesian"}, LocaleCase{"hi_IN", "Hindi"},
        LocaleCase{"ro_RO", "Romanian"}, LocaleCase{"bg_BG", "Bulgarian"},
        LocaleCase{"ca_ES@valencia", "Catalan"}, LocaleCase{"sr_RS@latin", "Serbian"},
        LocaleCase{"fil_PH", "Filipino"}, LocaleCase{"is_IS", "Icelandic"}, LocaleCase{"et_EE", "Estonian"}));

// Case of the language part, and tag forms some launchers put into LANG.
INSTANTIATE_TEST_SUITE_P(Spellings, LocaleToLanguage,
                         testing::Values(LocaleCase{"PT_BR", "Portuguese"}, LocaleCase{"De_DE", "German"},
                                         LocaleCase{"pt-BR", "Portuguese"},
                                         LocaleCase{"ja.UTF-8", "Japanese"}));

INSTANTIATE_TEST_SUITE_P(NoLanguage, LocaleToLanguage,
                         testing::Values(LocaleCase{"C", "Unknown"}, LocaleCase{"C.UTF-8", "Unknown"},
                                         LocaleCase{"POSIX", "Unknown"}, LocaleCase{"", "Unknown"},
                                         LocaleCase{"xx_YY", "Unknown"}, LocaleCase{"e", "Unknown"},
                                         LocaleCase{"eng", "Unknown"}, LocaleCase{"_BR", "Unknown"},
                                         LocaleCase{".UTF-8", "Unknown"}, LocaleCase{"@euro", "Unknown"},
                                         LocaleCase{"english", "Unknown"}));

TEST(SystemLanguageTable, GivesEachCommonLanguageItsOwnName) {
    // A shifted or copy-pasted row would map two unrelated codes to one name.
    const char* codes[] = {"en", "fr", "de", "it", "es", "pt", "ru", "ja", "zh", "ko", "nl", "pl",
                           "tr", "ar", "sv", "da", "fi", "cs", "hu", "el", "he", "uk", "vi", "th",
                           "id", "hi", "ro", "bg", "sk", "hr", "lt", "lv", "et", "sl", "is", "fa"};
    std::set<std::string> names;
    for (const char* code : codes) {
        const std::string name = systemLanguageFromLocale(code);
        EXPECT_NE(name, "Unknown") << code;
        EXPECT_TRUE(names.insert(name).second) << code << " repeats " << name;
    }
}

struct EnvCase {
    const char* name;
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;
    const char* language;
};

class SystemLanguageFromEnv : public testing::TestWithParam<EnvCase> {};

TEST_P(SystemLanguageFromEnv, TakesTheFirstNonEmptyVariable) {
    ScopedEnv restore({"LC_ALL", "LC_MESSAGES", "LANG"});
    ScopedEnv::set("LC_ALL", GetParam().lcAll);
    ScopedEnv::set("LC_MESSAGES", GetParam().lcMessages);
    ScopedEnv::set("LANG", GetParam().lang);
    EXPECT_EQ(systemLanguage(), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Order, SystemLanguageFromEnv,
    testing::Values(EnvCase{"AllThree", "de_DE", "fr_FR", "ru_RU", "German"},
                    EnvCase{"NoLcAll", std::nullopt, "fr_FR", "ru_RU", "French"},
                    EnvCase{"EmptyLcAll", "", "fr_FR", "ru_RU", "French"},
                    EnvCase{"OnlyLang", std::nullopt, std::nullopt, "pt_BR.UTF-8", "Portuguese"},
                    EnvCase{"EmptyAboveLang", "", "", "it_IT", "Italian"},
                    // "C" is a choice, not an absence: it hides LANG.
                    EnvCase{"CInLcAll", "C", std::nullopt, "es_ES", "Unknown"},
                    EnvCase{"PosixInLcMessages", std::nullopt, "POSIX", "es_ES", "Unknown"},
                    EnvCase{"NoneSet", std::nullopt, std::nullopt, std::nullopt, "Unknown"},
                    EnvCase{"AllEmpty", "", "", "", "Unknown"}),
    [](const testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
