#pragma once
// Saves the inventory on its object to a JSON file in the data folder and loads it back.
// The file is {"Items":[{"itemID":{"val":N},"quantity":{"Value":N}}, ...]}, one entry per slot.
// A file that cannot be read is moved aside (never overwritten), and writes go through a
// temporary file so a kill mid-write leaves the old file whole.
#include <filesystem>
#include <string>
#include <vector>

#include "sandbox/ItemWorld.h"

namespace Kelvrin::Crafting {

class BaseItemStackInventory;

enum class LoadMode { Replace = 0, Add = 1 };

class InventorySaver : public ItemUserBase {
public:
    static void Describe(engine::Settings<InventorySaver>& s);
    static constexpr const char* INVENTORY_FOLDER = "Inventories";

    std::string FileName = "MyInventory";
    std::string FileExtension = "inv";
    bool LoadOnStart = true;
    bool SaveOnDestroy = true;
    LoadMode LoadMethod = LoadMode::Replace;

    // Empty (and one error) when the name or extension could leave the folder.
    std::filesystem::path GetPath() const;
    bool LoadFromFile();
    bool LoadFromFile(const std::filesystem::path& path);
    bool SaveToFile();
    bool SaveToFile(const std::filesystem::path& path);
    bool loaded() const { return isLoaded; }

    // Parses a file's text; an error message for anything malformed.
    static bool Parse(const std::string& text, std::vector<ItemStack>& out, std::string& error);
    static std::string Serialize(const std::vector<ItemStack>& stacks);

    void Start() override;
    void OnDestroy() override;

private:
    BaseItemStackInventory* Attached();
    engine::Ref<BaseItemStackInventory> attached;
    bool isLoaded = false;
};

} // namespace Kelvrin::Crafting
