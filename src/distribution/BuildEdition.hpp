#pragma once
// BuildEdition: the edition this program was built as, held by the runtime so
// that the build profiles read it through their scene like any other service.
// The program's entry point sets it before the first scene loads; a runtime
// nobody set it on (a tool, a test that does not care) is the default edition.
#include "distribution/Edition.hpp"
#include "platform/runtime/RuntimeService.hpp"

namespace game {

class BuildEdition : public platform::RuntimeService {
public:
    explicit BuildEdition(platform::Runtime&) {}

    Edition edition = Edition::Quillfen;
};

}  // namespace game
