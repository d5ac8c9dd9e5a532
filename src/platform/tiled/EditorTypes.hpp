#pragma once
// The level editor's project file, from the registry and the templates: every template is an
// object class whose designer fields are typed properties ("Pickup/MoneyScript.moneyToAdd",
// or "MoneyScript.moneyToAdd" when the template has one MoneyScript), with the template's
// values as defaults. A field of an enumeration is a property of the enum type of the same name,
// which the project declares with the value names, so the editor offers a list of them. Generated,
// never written by hand, so it never drifts from the game.
#include <nlohmann/json.hpp>

#include <string>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

struct EditorTypes {
    nlohmann::json project;      // platformer.tiled-project: folders and the classes (useAs object)
    nlohmann::json objectTypes;  // objecttypes.json: the same classes as the older object types list
};

// `markers` are classes of the importer's own (PlayerStart): classes without fields.
EditorTypes editorTypes(AssetDatabase& assets, const std::vector<std::string>& markers);

}  // namespace platform::tiled
