#include "game/debug/panels/GMPanelTemplates.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/debug/panels/Base_GM.h"

#include <algorithm>

namespace {

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Caption(const GMHandlers::Control& control) {
    return Escape(control.caption.empty() ? control.name : control.caption);
}

void Group(std::string& xml, std::string_view tag, std::string_view control,
           const std::vector<GMHandlers::Control>& controls) {
    if (controls.empty()) return;
    xml += tag == "GMButtons" ? "    <GMButtons>\n" : Format("    <GMColumn group=\"{0}\">\n", tag);
    for (const GMHandlers::Control& each : controls) {
        xml += Format("      <{0} name=\"{1}\" text=\"{2}\"", control, Escape(each.name), Caption(each));
        if (!each.options.empty()) xml += Format(" options=\"{0}\"", Escape(Strings::Join(each.options, "; ")));
        xml += "/>\n";
    }
    xml += tag == "GMButtons" ? "    </GMButtons>\n" : "    </GMColumn>\n";
}

void Extra(std::string& xml, const GMHandlers::Control& extra) {
    if (extra.kind == "button")
        xml += Format("    <GMButton name=\"{0}\" text=\"{1}\"/>\n", Escape(extra.name), Caption(extra));
    else if (extra.kind == "label")
        xml += Format("    <Caption name=\"{0}\" text=\"{1}\" font=\"36\" max=\"560\" outline=\"night\"/>\n",
                      Escape(extra.name), Caption(extra));
    else
        xml += Format("    <Node name=\"{0}\" is=\"LayoutElement\" ignore=\"true\" size=\"0\" anchor=\"topleft\" "
                      "pos=\"-24 340\"/>\n",
                      Escape(extra.name));
}

}

namespace GMPanelTemplates {

std::string Xml() {
    std::vector<GMPanels::Entry> panels = GMPanels::All();
    std::ranges::sort(panels, {}, &GMPanels::Entry::templateName);
    std::string xml = "<!-- Made from the GM panels' tables by `larkbloom-lab gm-panels`: do not edit by hand. -->\n"
                      "<In path=\"Prefabs_remote/GM\">\n";
    for (const GMPanels::Entry& panel : panels) {
        const GMHandlers& table = panel.table();
        xml += Format("  <GMPanel path=\"{0}\" name=\"{0}\" panel=\"{1}\" title=\"{2}\"", panel.templateName,
                      panel.className, Escape(table.title.empty() ? panel.templateName : table.title));
        for (const GMHandlers::Binding& binding : table.bindings)
            xml += Format(" {0}=\"{1}\"", binding.field, Escape(binding.path));
        if (table.centred) xml += " anchor=\"top\" pivot=\"0.5 1\" pos=\"0 -340\"";
        xml += ">\n";
        for (const GMHandlers::Control& extra : table.extras)
            if (extra.kind == "button") Extra(xml, extra);
        Group(xml, "Inputs", "GMInput", table.inputs);
        Group(xml, "Toggles", "GMToggle", table.toggles);
        Group(xml, "Options", "GMOption", table.options);
        Group(xml, "GMButtons", "GMButton", table.btns);
        for (const GMHandlers::Control& extra : table.extras)
            if (extra.kind != "button") Extra(xml, extra);
        xml += "  </GMPanel>\n";
    }
    return xml + "</In>\n";
}

}
