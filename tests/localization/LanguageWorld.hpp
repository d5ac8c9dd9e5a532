#pragma once
// A world with seven-language tables, a device language set through the locale
// variables, and a scene holding the language manager.
#include "platform/loc/LocalizationService.hpp"
#include "support/TestWorld.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace loctest {

// Sets the device's language for one test and puts the variables back after it.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* locale) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LC_ALL", locale, 1);
    }
    ~DeviceLocale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

inline void writeSevenLanguageTable(testsupport::TestWorld& world) {
    std::filesystem::create_directories(world.folder() / "Localization");
    std::ofstream(world.folder() / "Localization" / "T.csv", std::ios::binary)
        << "Key,English,French,German,Italian,Spanish,PT_BR,Russian\n"
           "hello,Hello,Bonjour,Hallo,Ciao,Hola,Oi,Привет\n"
           "arg,{0},{0},{0},{0},{0},{0},{0}\n"
           "done,LEVEL {0} COMPLETED,NIVEAU {0} TERMINÉ,LEVEL {0} GESCHAFFT,LIVELLO {0} COMPLETATO,"
           "NIVEL {0} COMPLETADO,NÍVEL {0} CONCLUÍDO,УРОВЕНЬ {0} ПРОЙДЕН\n";
}

}  // namespace loctest
