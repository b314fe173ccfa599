#pragma once

#include "engine/shared/AssetRegistry.h"
#include "engine/shared/SharedAsset.h"

namespace Brevane {

// Gives a data-asset type T (deriving from SingletonDataslab<T>) one shared instance: the first
// loaded asset of that type, or none, looked up again on every request that found none. There
// is no lock and nothing is created.
template <class T>
class SingletonDataslab : public engine::SharedAsset {
public:
    using engine::SharedAsset::SharedAsset;

    static T* Instance(const engine::AssetRegistry& assets) { return assets.FindFirst<T>(); }
};

}  // namespace Brevane
