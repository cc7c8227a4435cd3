// BaseCollectionSO<T>: a data asset holding an authored list and announcing
// every change made through its operations. Derived collections register
// themselves with RegisterCollection:
//   BaseCollectionSO<Ref<Material>>::RegisterCollection<MaterialCollectionSO>(
//       "Game::MaterialCollectionSO").Done();
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Callback.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ZAROZURIV::Collections {

template <typename T>
class BaseCollectionSO : public platform::DataAsset {
public:
    using List = std::vector<T>;

    // Shared so that Set(list) can hold the caller's list object itself.
    std::shared_ptr<List> items = std::make_shared<List>();
    platform::Callback<> onCollectionUpdated;

    int32_t count() const { return int32_t(items->size()); }

    // ---- Replacing the list
    // Holds the caller's list itself: later changes the caller makes show here
    // too, without a notification. No list means a new empty one.
    void Set(std::shared_ptr<List> list) {
        items = list ? std::move(list) : std::make_shared<List>();
        CollectionUpdated();
    }
    void Set(std::span<const T> array) {
        items = std::make_shared<List>(array.begin(), array.end());
        CollectionUpdated();
    }

    // ---- Changes (each one notifies)
    void Add(T item) {
        items->push_back(std::move(item));
        CollectionUpdated();
    }
    // Notifies also when nothing equal was there.
    void Remove(T item) {
        auto it = std::find(items->begin(), items->end(), item);
        if (it != items->end()) items->erase(it);
        CollectionUpdated();
    }
    void Clear() {
        items->clear();
        CollectionUpdated();
    }
    void Reverse() {
        std::reverse(items->begin(), items->end());
        CollectionUpdated();
    }
    void RemoveAt(int32_t index) {
        if (!CheckIndex("RemoveAt", index, count() - 1)) return;
        items->erase(items->begin() + index);
        CollectionUpdated();
    }
    void Insert(int32_t index, T item) {
        if (!CheckIndex("Insert", index, count())) return;
        items->insert(items->begin() + index, std::move(item));
        CollectionUpdated();
    }
    void InsertRange(int32_t index, const List& list) {
        InsertRange(index, std::span<const T>(list));
    }
    void InsertRange(int32_t index, std::span<const T> array) {
        if (!CheckIndex("InsertRange", index, count())) return;
        const List copy(array.begin(), array.end());  // the range may be this very list
        items->insert(items->begin() + index, copy.begin(), copy.end());
        CollectionUpdated();
    }
    void AddRange(const List& list) { AddRange(std::span<const T>(list)); }
    void AddRange(std::span<const T> array) {
        const List copy(array.begin(), array.end());
        items->insert(items->end(), copy.begin(), copy.end());
        CollectionUpdated();
    }

    // ---- Reading
    bool Contains(const T& item) const {
        return std::find(items->begin(), items->end(), item) != items->end();
    }
    // An index outside the list gives the type's empty value.
    T GetAt(int32_t index) const {
        if (!CheckIndex("GetAt", index, count() - 1)) return T{};
        return (*items)[size_t(index)];
    }

    void CollectionUpdated() {
        if (!onCollectionUpdated.empty()) onCollectionUpdated.Raise();
    }

    // Registers a derived collection D with its authored list and its operations.
    template <typename D>
    static platform::TypeBuilder<D> RegisterCollection(platform::TypeRegistry& registry,
                                                       std::string name) {
        auto builder = platform::RegisterType<D>(registry, std::move(name));
        builder.template Base<platform::DataAsset>()
            .FieldVia(
                "items", +[](D& d) { return d.items.get(); })
            .Property("count", &BaseCollectionSO::count)
            .Operation("Add", &BaseCollectionSO::Add)
            .Operation("Remove", &BaseCollectionSO::Remove)
            .Operation("Clear", &BaseCollectionSO::Clear)
            .Operation("Reverse", &BaseCollectionSO::Reverse)
            .Operation("RemoveAt", &BaseCollectionSO::RemoveAt)
            .Operation("CollectionUpdated", &BaseCollectionSO::CollectionUpdated);
        return builder;
    }

private:
    // An index outside 0..last fails as a list's own index check would: with
    // an error, before anything changes or is announced.
    bool CheckIndex(const char* operation, int32_t index, int32_t last) const {
        if (index >= 0 && index <= last) return true;
        platform::Log::Error(
            platform::Log::Format("{0}: index {1} is out of range of '{2}' ({3} items)", operation,
                                  index, name(), count()),
            this);
        return false;
    }
};

}  // namespace ZAROZURIV::Collections
