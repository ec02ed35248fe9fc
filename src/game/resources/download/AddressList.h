// Builds the list of asset addresses that make up a piece of remote content. Folders are given below "Assets/Res/",
// and names are separated by blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class AddressList {
public:
    // What follows lies in this folder.
    AddressList& In(std::string_view folder);
    AddressList& InUi(std::string_view folder) { return In("Prefabs_remote/UI/" + std::string(folder)); }
    AddressList& InPictures(std::string_view folder) { return In("Textures/NotAtlas/" + std::string(folder)); }

    AddressList& Add(std::string_view names);
    AddressList& AddIf(bool condition, std::string_view names) { return condition ? Add(names) : *this; }
    // stem + first, up to stem + last.
    AddressList& Numbered(std::string_view stem, int first, int last);

    // These leave the current folder as it is.
    AddressList& Icons(std::string_view names) { return AddFrom("Textures/NotAtlas/Activity_Icon", names); }
    AddressList& Borders(const std::vector<int>& numbers);
    AddressList& SaleTags() {
        return AddFrom("Prefabs_remote/UI/Common", "SaleTagBeamParticle SaleTagSparkleParticle");
    }
    AddressList& AddFrom(std::string_view folder, std::string_view names);

    // All that follows is left out on a low device.
    AddressList& HighEndOnly();

    std::vector<std::string> addresses;

private:
    std::string currentFolder;
    bool leavingOut = false;
};
