#pragma once
#include <stdexcept>
#include <string>

// A texture or animation script could not be used: its function was missing
// ("m_functionObj.IsFunction()") or failed while running ("0"). Nothing below
// the program's entry catches it.
class ScriptError final : public std::runtime_error {
public:
    ScriptError(std::string script, const std::string& failure, std::string detail = {})
        : std::runtime_error(failure), script_(std::move(script)), detail_(std::move(detail)) {}

    // The script files the state had run.
    const std::string& script() const { return script_; }
    // Lua's own words, when it had any (the failure text stays the short one).
    const std::string& detail() const { return detail_; }
    // The failure in plain words for the player, naming the scripts: Lua's
    // own words when it had any, else what the short failure text means.
    std::string message() const {
        std::string why = detail_;
        if (why.empty())
            why = std::string(what()) == "0" ? "the script failed while it ran"
                                             : "the script lacks a function the game calls";
        return script_ + ": " + why;
    }

private:
    std::string script_;
    std::string detail_;
};
