// PersistentObjectsHandler: placed on a root object, keeps that whole tree
// across scene loads; a second such root in a later scene removes itself.
#pragma once

#include "foundation/Singleton.h"

namespace ZAROZURIV::Core {

class PersistentObjectsHandler : public Singleton<PersistentObjectsHandler> {};

}  // namespace ZAROZURIV::Core
