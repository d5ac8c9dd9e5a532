#pragma once
// Maps for the importer's tests: one grid of global tile ids written in each of the
// editor's layer data forms, with the shipped ground tileset, in a temporary folder.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace mapfixture {

// Rows of global ids (0: empty), top row first.
using Grid = std::vector<std::vector<uint32_t>>;

enum class Form { Csv, Base64, Gzip, Zlib, Zstd, XmlTiles, Infinite, JsonArray, JsonZlib, JsonInfinite };
const char* formName(Form f);

// A folder of its own, removed afterwards.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // Writes `text` to NAME in the folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The shipped ground tileset as the map names it from anywhere.
std::string groundTileset();

// A map with one tile layer `layerName` holding `grid` in `form`, and an object layer
// "Things" holding `objectsXml` (XML forms) or `objectsJson` (JSON forms).
std::string mapText(Form form, const Grid& grid, const std::string& layerName = "Ground",
                    const std::string& objectsXml = "", const nlohmann::json& objectsJson = nlohmann::json::array());
// The file name ending for the form (".tmx" or ".tmj").
std::string extension(Form form);

}  // namespace mapfixture
