/*
 * Saves and loads travel through the same few steps. Start loads: GetPath builds the path, Parse
 * turns the text into stacks, and the attached inventory takes them in. OnDestroy goes the other
 * way through Serialize and a temporary file. The isLoaded flag joins the two: it is set once a
 * load has got as far as looking for the file, and the save on destroy happens only while it is
 * set, so a file whose content never reached the inventory is not overwritten then.
 */
#include "sandbox/InventorySaver.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"
#include "sandbox/Slots.h"

namespace Kelvrin::Crafting {

namespace fs = std::filesystem;

void InventorySaver::Describe(engine::Settings<InventorySaver>& s) {
    s.Field("FileName", &InventorySaver::FileName, std::string("MyInventory"));
    s.Field("FileExtension", &InventorySaver::FileExtension, std::string("inv"));
    s.Field("LoadOnStart", &InventorySaver::LoadOnStart, true);
    s.Field("SaveOnDestroy", &InventorySaver::SaveOnDestroy, true);
    // The names follow the numeric order of LoadMode: Replace is 0 and Add is 1.
    s.Field("LoadMethod", &InventorySaver::LoadMethod, LoadMode::Replace).Names({"Replace", "Add"});
}

namespace {
// An empty string passes, so GetPath checks the file name for that itself, while an empty
// extension is allowed. The ".." test matches anywhere, so "a..b" is refused too.
bool SafePart(const std::string& part) {
    return part.find('/') == std::string::npos && part.find('\\') == std::string::npos &&
           part.find("..") == std::string::npos && part.find('\0') == std::string::npos;
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    // The pattern has no colon or space, so the result can be part of a file name. It is 16
    // characters long, which fits the buffer with its terminator.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves a file that cannot be read out of the way, so that the next save does not destroy it.
bool KeepAside(const fs::path& path, const std::string& why) {
    fs::path aside = path;
    aside += ".unreadable-" + UtcStamp();
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        engine::Log::Error("inventory file '" + path.string() + "' cannot be read (" + why +
                           ") and could not be moved aside: " + ec.message() + "; saving to it is skipped");
    else {
        engine::Log::Error("inventory file '" + path.string() + "' cannot be read (" + why + "); kept as '" +
                           aside.string() + "'");
        return true;
    }
    return false;
}

// What a slot allowed before a load, kept so that it can be put back afterwards.
struct SlotFlags {
    ItemSlotComponent* slot;
    bool insert;
    bool extract;
};
} // namespace

fs::path InventorySaver::GetPath() const {
    if (FileName.empty() || !SafePart(FileName) || !SafePart(FileExtension)) {
        engine::Log::Error("inventory file name '" + FileName + "." + FileExtension +
                           "' must be a plain name without path separators or '..'; nothing is loaded or saved");
        return {};
    }
    // With the defaults this gives Inventories/MyInventory.inv in the data folder;
    // replace_extension adds the dot. Callers take an empty path as the sign to do nothing.
    fs::path p = engine::AppPaths::DataFolder() / INVENTORY_FOLDER / FileName;
    p.replace_extension(FileExtension);
    return p;
}

// All or nothing: entries collect in a local list that moves to result only at the end, so after a
// failure result is as it was and error tells why.
bool InventorySaver::Parse(const std::string& text, std::vector<ItemStack>& result, std::string& error) {
    auto fail = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    // The last argument turns exceptions off; bad text then comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object() || !j.contains("Items") || !j["Items"].is_array()) return fail("no \"Items\" list");
    std::vector<ItemStack> out;
    std::size_t index = 0;
    for (const auto& e : j["Items"]) {
        // Counts from 0, so the second entry is reported as "entry 1".
        const std::string where = "entry " + std::to_string(index++);
        // The order matters: the entry is const, and indexing a const object with an absent key is
        // not allowed, so contains has to come first.
        if (!e.is_object() || !e.contains("itemID") || !e.contains("quantity") || !e["itemID"].is_object() ||
            !e["quantity"].is_object() || !e["itemID"].contains("val") || !e["quantity"].contains("Value"))
            return fail(where + " lacks itemID.val or quantity.Value");
        const auto& v = e["itemID"]["val"];
        const auto& q = e["quantity"]["Value"];
        // Identifiers are read as integers only: a double would round ids near +-2^63.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
            return fail(where + " has an identifier that is not a 64-bit integer");
        if (!q.is_number_integer()) return fail(where + " has a quantity that is not a whole number");
        // A large unsigned value is compared before any signed read, which could wrap it into
        // range. 2147483647 passes and 2147483648 is refused.
        if (q.is_number_unsigned() ? q.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                                   : (q.get<std::int64_t>() < INT32_MIN || q.get<std::int64_t>() > INT32_MAX))
            return fail(where + " has a quantity out of range");
        const std::int64_t id = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
        out.emplace_back(RuntimeID{id}, static_cast<std::int32_t>(q.get<std::int64_t>()));
    }
    result = std::move(out);
    return true;
}

std::string InventorySaver::Serialize(const std::vector<ItemStack>& stacks) {
    // An explicit array, so an empty inventory is written as "Items":[]. A default value would be
    // written as null, which Parse refuses.
    nlohmann::json items = nlohmann::json::array();
    for (const auto& s : stacks)
        items.push_back({{"itemID", {{"val", s.itemID.val}}}, {"quantity", {{"Value", s.quantity.Value}}}});
    return nlohmann::json{{"Items", items}}.dump();
}

BaseItemStackInventory* InventorySaver::Attached() {
    // Looked up on first use and again whenever the reference has become empty.
    if (!attached) attached = GetComponent<BaseItemStackInventory>();
    return attached.Get();
}

void InventorySaver::Start() {
    ItemUserBase::Start();
    if (!Attached()) engine::Log::Error("InventorySaver on " + gameObject().name + " has no inventory; nothing is loaded or saved");
    // Without an inventory this returns false before isLoaded is set, so destroying the object
    // writes nothing either.
    if (LoadOnStart) LoadFromFile();
}

void InventorySaver::OnDestroy() {
    // Without the isLoaded check, an object destroyed before its load would replace the saved file
    // with whatever it held.
    if (isLoaded && SaveOnDestroy) SaveToFile();
}

bool InventorySaver::LoadFromFile() {
    fs::path p = GetPath();
    return !p.empty() && LoadFromFile(p);
}

bool InventorySaver::SaveToFile() {
    fs::path p = GetPath();
    return !p.empty() && SaveToFile(p);
}

bool InventorySaver::LoadFromFile(const fs::path& path) {
    BaseItemStackInventory* inv = Attached();
    if (!inv) return false;
    // The default fillers run first, so they never add on top of what the file holds.
    for (auto* slot : GetComponentsInChildren<ItemSlotComponent>(true)) slot->ApplyInitialObject();
    for (auto* filler : GetComponents<DefaultInventory>()) filler->Fill();
    // Set before the file is looked for: a missing file is a normal first run, and its inventory
    // must be saved later.
    isLoaded = true;
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ItemStack> stacks;
    std::string error;
    // A file that is empty or cannot be opened yields empty text, which Parse refuses as "not
    // JSON".
    if (in.bad() || !Parse(text.str(), stacks, error)) {
        // Once the file is moved aside, its name is free and later saves may use it. If it could
        // not be moved, clearing the flag keeps the save on destroy from overwriting it.
        if (!KeepAside(path, in.bad() ? std::string("read error") : error)) isLoaded = false;
        return false;
    }
    // Read-only or insert-refusing slots still take back what they held when saved.
    std::vector<SlotFlags> flags;
    // Only a ChildSlotsInventory exposes its slots here; other inventories are filled under their
    // own rules.
    if (auto* child = dynamic_cast<ChildSlotsInventory*>(inv))
        for (auto* s : child->SlotComponents()) {
            flags.push_back({s, s->AllowInsert, s->AllowExtract});
            s->AllowInsert = s->AllowExtract = true;
        }
    // Runs after the fillers and after the slots are opened, so what the fillers put in goes as
    // well. Five wood from a filler and three in the file leave three.
    if (LoadMethod == LoadMode::Replace) inv->ExtractEvery();
    const std::vector<ItemStack> left = inv->InsertPossible(stacks);
    // Nothing returns between opening the slots and this loop, so the flags come back whether or
    // not everything fitted.
    for (auto& f : flags) {
        f.slot->AllowInsert = f.insert;
        f.slot->AllowExtract = f.extract;
    }
    if (!left.empty()) {
        // The next save would drop what did not fit: a copy of the file keeps it.
        fs::path copy = path;
        copy += ".unplaced-" + UtcStamp();
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
        // Builds a list such as "4 of item 7, 1 of item 9" for the message.
        std::string items;
        for (const auto& s : left)
            items += (items.empty() ? "" : ", ") + std::to_string(s.quantity.Value) + " of item " + std::to_string(s.itemID.val);
        engine::Log::Error("inventory file '" + path.string() + "': " + items + " did not fit the inventory; " +
                           (ec ? "the file could not be copied aside: " + ec.message() : "the file is kept as '" + copy.string() + "'"));
    }
    // Leftover items still count as a successful load, and isLoaded stays true.
    return true;
}

bool InventorySaver::SaveToFile(const fs::path& path) {
    BaseItemStackInventory* inv = Attached();
    if (!inv) {
        engine::Log::Error("InventorySaver on " + gameObject().name + " has no inventory; nothing is saved");
        return false;
    }
    std::error_code ec;
    // The result is not tested here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Serialize(inv->PeekAll());
        // Pushes out buffered data, so that a full disk shows in the stream's state before it is
        // tested.
        out.flush();
        if (!out) {
            engine::Log::Error("inventory file '" + temp.string() + "' could not be written");
            return false;
        }
    }
    // The block above has closed the stream by now. The temporary file lies beside the target, so
    // the rename swaps it in without copying.
    fs::rename(temp, path, ec);
    if (ec) {
        engine::Log::Error("inventory file '" + path.string() + "' could not be replaced: " + ec.message());
        // Reuses ec, so the message above has to be built first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace Kelvrin::Crafting
