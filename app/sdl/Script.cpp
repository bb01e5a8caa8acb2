// The script commands, as a table, and the line parser that checks lines against it.
#include "app/sdl/Script.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/RunError.h"
#include "app/dump/StateDump.h"
#include "app/sdl/FrameLoop.h"
#include "engine/base/FileDescriptor.h"
#include "engine/base/Log.h"
#include "engine/base/ReadAll.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UserInterface.h"

namespace danceclub {

/// A command and the argument lists it accepts, each written as its placeholders ("" for
/// none, "X Y"); the accepted lists of one command differ in length.
struct ScriptCommand {
    std::string_view name;
    std::vector<std::string_view> usages;
    void (*run)(ScriptContext&, const ScriptArguments&);
};

namespace {

enum class Kind { Seconds, Count, Text, Coordinate };

struct Placeholder {
    std::string_view name;
    Kind kind;
};

constexpr Placeholder kPlaceholders[] = {
    {"SECONDS", Kind::Seconds}, {"N", Kind::Count},      {"FILE", Kind::Text},
    {"X", Kind::Coordinate},    {"Y", Kind::Coordinate}, {"NAME", Kind::Text},
};

/// Pixels from the screen's lower-left corner; points off the screen are allowed.
glm::vec2 PointAt(const ScriptArguments& arguments) {
    return {static_cast<float>(arguments.Number(0)), static_cast<float>(arguments.Number(1))};
}

/// Queues a pointer action and runs the frame that delivers it.
template <class Queue>
void Pointer(ScriptContext& context, Queue&& queue) {
    queue(context.engine.Ui().Pointer());
    context.frames.RunFrames(1);
}

/// Every command a script may use; a new command is one entry here.
const std::vector<ScriptCommand>& Commands() {
    static const std::vector<ScriptCommand> commands{
        {"wait",
         {"SECONDS"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             context.frames.RunFor(arguments.Number(0));
         }},
        {"frames",
         {"N"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             context.frames.RunFrames(arguments.Count(0));
         }},
        {"tap",
         {"", "X Y"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             const glm::vec2 point = arguments.Size() == 2
                                         ? PointAt(arguments)
                                         : context.engine.Ui().GetScreen().Size() * 0.5f;
             Pointer(context, [&](engine::PointerInput& pointer) {
                 pointer.Press(point);
                 pointer.Release(point);
             });
         }},
        {"press",
         {"X Y"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             Pointer(context,
                     [&](engine::PointerInput& pointer) { pointer.Press(PointAt(arguments)); });
         }},
        {"drag",
         {"X Y"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             Pointer(context,
                     [&](engine::PointerInput& pointer) { pointer.Move(PointAt(arguments)); });
         }},
        {"release",
         {"X Y"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             Pointer(context,
                     [&](engine::PointerInput& pointer) { pointer.Release(PointAt(arguments)); });
         }},
        {"click",
         {"NAME"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             const std::string& name = arguments.Text(0);
             const std::optional<glm::vec2> centre =
                 context.engine.Ui().FindVisibleElementCenter(name);
             if (!centre) {
                 throw RunError("click: no visible UI element named \"" + name + "\"");
             }
             Pointer(context, [&](engine::PointerInput& pointer) {
                 pointer.Press(*centre);
                 pointer.Release(*centre);
             });
         }},
        {"key",
         {"NAME"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             const std::string& name = arguments.Text(0);
             const std::optional<engine::Key> key = engine::EnumFromName<engine::Key>(name);
             if (!key) {
                 throw RunError("key: no key named \"" + name + "\"");
             }
             context.engine.Keyboard().Press(*key);
             context.frames.RunFrames(1);
         }},
        {"dump",
         {"FILE"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             StateDump::Write(context.dump.Build(context.engine), arguments.Text(0));
         }},
        {"screenshot",
         {"FILE"},
         [](ScriptContext& context, const ScriptArguments& arguments) {
             try {
                 engine::SaveScreenshot(context.engine, context.engine.GetRenderer(),
                                        arguments.Text(0));
             } catch (const std::runtime_error& error) {
                 throw RunError(error.what());
             }
         }},
        {"quit",
         {""},
         [](ScriptContext& context, const ScriptArguments&) { context.engine.RequestQuit(); }},
    };
    return commands;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\r\v\f";
    std::size_t start = text.find_first_not_of(blanks);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(blanks, start);
        words.push_back(text.substr(start, end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return words;
}

Kind KindOf(std::string_view placeholder) {
    for (const Placeholder& known : kPlaceholders) {
        if (known.name == placeholder) {
            return known.kind;
        }
    }
    throw std::logic_error("script placeholder " + std::string(placeholder) + " has no kind");
}

template <class Number>
bool ReadWhole(std::string_view word, Number& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

/// The word as the placeholder's kind; throws std::invalid_argument saying why it is not one.
ScriptArguments::Value ReadArgument(std::string_view placeholder, std::string_view word) {
    const std::string quoted = "\"" + std::string(word) + "\"";
    switch (KindOf(placeholder)) {
        case Kind::Seconds: {
            double seconds = 0;
            if (!ReadWhole(word, seconds) || !std::isfinite(seconds) || seconds < 0) {
                throw std::invalid_argument("expected a number of seconds, 0 or more, got " +
                                            quoted);
            }
            return seconds;
        }
        case Kind::Count: {
            std::uint64_t count = 0;
            if (!ReadWhole(word, count)) {
                throw std::invalid_argument("expected a whole number, 0 or more, got " + quoted);
            }
            return count;
        }
        case Kind::Text:
            return std::string(word);
        case Kind::Coordinate: {
            double coordinate = 0;
            if (!ReadWhole(word, coordinate) || !std::isfinite(coordinate)) {
                throw std::invalid_argument("expected a coordinate in pixels, got " + quoted);
            }
            return coordinate;
        }
    }
    throw std::logic_error("unhandled script argument kind");
}

std::string UsageList(const ScriptCommand& command) {
    std::string list;
    for (std::string_view usage : command.usages) {
        list += (list.empty() ? "\"" : " or \"") + std::string(command.name) +
                (usage.empty() ? "" : " ") + std::string(usage) + "\"";
    }
    return list;
}

std::string CommandNames() {
    std::string names;
    for (const ScriptCommand& command : Commands()) {
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    }
    return names;
}

const ScriptCommand& FindCommand(std::string_view name) {
    for (const ScriptCommand& command : Commands()) {
        if (command.name == name) {
            return command;
        }
    }
    throw std::invalid_argument("unknown command \"" + std::string(name) +
                                "\" (known: " + CommandNames() + ")");
}

ScriptArguments ReadArguments(const ScriptCommand& command,
                              const std::vector<std::string_view>& words) {
    for (std::string_view usage : command.usages) {
        const std::vector<std::string_view> placeholders = Words(usage);
        if (placeholders.size() + 1 != words.size()) {
            continue;
        }
        std::vector<ScriptArguments::Value> values;
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            values.push_back(ReadArgument(placeholders[i], words[i + 1]));
        }
        return ScriptArguments(std::move(values));
    }
    throw std::invalid_argument("wrong number of arguments, expected " + UsageList(command));
}

}  // namespace

namespace {

std::string Reason(int error) {
    return std::error_code(error, std::system_category()).message();
}

}  // namespace

Script Script::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    const auto failed = [&](std::string_view why) {
        return ScriptError(fileName + ": " + std::string(why));
    };
    // Without waiting: a FIFO would hold the open until a writer came.
    const engine::FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!in.IsOpen() || ::fstat(in.Get(), &status) != 0) {
        throw failed("cannot read the script: " + Reason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw failed("is a folder, not a script");
    }
    // A FIFO or a device could go on for ever.
    if (!S_ISREG(status.st_mode)) {
        throw failed("is not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        throw failed("the script is larger than " + std::to_string(maxBytes) + " bytes");
    }
    const std::optional<std::string> text =
        engine::ReadAll(in.Get(), static_cast<std::size_t>(status.st_size));
    if (!text) {
        throw failed("cannot read the script: " + Reason(errno));
    }
    return Parse(*text, fileName);
}

Script Script::Parse(std::string_view text, const std::string& fileName) {
    Script script;
    script.fileName = fileName;
    // Editors that save UTF-8 with a byte-order mark put it before the first command.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
        if (words.empty()) {
            continue;
        }
        try {
            const ScriptCommand& command = FindCommand(words.front());
            script.lines.push_back(Line{&command, ReadArguments(command, words), number});
        } catch (const std::invalid_argument& error) {
            throw ScriptError(fileName + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return script;
}

bool Script::Play(ScriptContext& context, bool stopOnFailure) const {
    bool allDone = true;
    for (const Line& line : lines) {
        if (context.frames.Stopping()) {
            break;
        }
        try {
            line.command->run(context, line.arguments);
        } catch (const RunError& error) {
            engine::Log::Error(fileName + ":" + std::to_string(line.number) + ": " + error.what());
            allDone = false;
            if (stopOnFailure) {
                break;
            }
        }
    }
    return allDone;
}

}  // namespace danceclub
