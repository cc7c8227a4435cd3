/*
 * Registers the type with its one field; the duplicate check and the persistent mark come from
 * Singleton, and content that sets destroyOnLoad to true leaves the mark out.
 */
#include "foundation/PersistentObjectsHandler.h"


namespace ZAROZURIV::Core {

void RegisterPersistentObjectsHandler(platform::TypeRegistry& registry) {
    platform::RegisterType<PersistentObjectsHandler>(registry,
                                                     "ZAROZURIV::Core::PersistentObjectsHandler")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &PersistentObjectsHandler::destroyOnLoad)
        .Done();
}

}  // namespace ZAROZURIV::Core
