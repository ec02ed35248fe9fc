/*
 * Joins folders and names to full addresses, in the order of the calls, which can be chained
 * because each returns the list itself.
 */
#include "game/resources/download/AddressList.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/DeviceU.h"

AddressList& AddressList::In(std::string_view folder) {
    currentFolder = folder;
    return *this;
}

AddressList& AddressList::Add(std::string_view names) { return AddFrom(currentFolder, names); }

// Both ends count: 9 to 31 gives 23 names. A last below first adds nothing.
AddressList& AddressList::Numbered(std::string_view stem, int first, int last) {
    for (int number = first; number <= last; ++number) Add(Format("{0}{1}", stem, number));
    return *this;
}

AddressList& AddressList::Borders(const std::vector<int>& numbers) {
    for (const int number : numbers) AddFrom("Prefabs_remote/ProfileItems/HeadBorder", Format("Border{0}", number));
    return *this;
}

AddressList& AddressList::AddFrom(std::string_view folder, std::string_view names) {
    // Additions of every kind end here, so this one test covers numbered names and borders too.
    if (leavingOut) return *this;
    for (const std::string& name : Strings::Words(names))
        addresses.push_back(Format("Assets/Res/{0}/{1}", folder, name));
    return *this;
}

AddressList& AddressList::HighEndOnly() {
    leavingOut = !DeviceU::IsHighDevice();
    return *this;
}
