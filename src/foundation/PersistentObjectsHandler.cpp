/*
 * Registers the handler for content under its full type name, with the inherited destroyOnLoad as
 * its one authored field.
 */
#include "foundation/PersistentObjectsHandler.h"

namespace ZAROZURIV::Core {

static const bool registered =
    platform::RegisterType<PersistentObjectsHandler>("ZAROZURIV::Core::PersistentObjectsHandler")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &PersistentObjectsHandler::destroyOnLoad)
        .Done();

}  // namespace ZAROZURIV::Core
