/*
 * Turns an argument list into one complete run of the game and the exit status for it. Parsing
 * only fills a CommandLine; runCommand then gathers what the run needs in a fixed order: display,
 * script, store path, checks, trace file, window, and last the Host that plays. The helpers report
 * trouble as text, which usageError prints and turns into status 2. After the run the trace is
 * flushed and closed first, because its outcome and any caught signal weigh in the status.
 */
#include "host/command.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files.h"
#include "host/output.h"
#include "host/paths.h"
#include "host/same_file.h"
#include "host/signals.h"
#include "host/trace.h"
#include "host/window/desktop.h"

#ifndef QM_VERSION
// Used only when the build does not define QM_VERSION itself.
#define QM_VERSION "unknown"
#endif

namespace host {

// The raw string is printed exactly as typed. Nothing ties it to the code, so a new option in
// parseCommandLine or a new status in runCommand has to be added here by hand.
const char* usageText() {
    return R"(Usage: quenmorrow [options] [SCRIPT]
       quenmorrow --window [options] [SCRIPT]

Plays the game on a virtual clock from scripted input and prints its trace.
SCRIPT is a script file, or - for standard input; without one the built-in
demo (playthroughs/demo.txt) is played.

With --window the game is shown in a 1024 x 768 window at 60 frames a second:
a SCRIPT plays in real time and the window closes at its end; without one you
play: the left mouse button is the finger, Escape or Backspace the back key,
and closing the window ends the game. The trace is printed as the game goes.

Options:
  --window         show the game in a window (needs a display)
  --level N        run level N (1 to 6) first instead of the splash
  --store FILE     the key-value store file
                   (default: $XDG_DATA_HOME/quenmorrow/store or
                   ~/.local/share/quenmorrow/store)
  --fresh          start from an empty store, as a fresh install
  --scale-rate F   what the activity writes to "scaleRate" (default 1.0)
  --banner-top     the banner is at the top ("banner_pos_top" true)
  --no-activity    the activity class is missing: every activity call fails
  --assets DIR     the asset root (default: the project's assets/)
  --trace FILE     write the trace to FILE instead of standard output
  --snapshots DIR  write a PNG into DIR at every scene change and at the end,
                   named by the clock in frames (e.g. 000348.png)
  --help           show this help
  --version        show the version

Script commands (one a line, # starts a comment):
  wait S | frames N | down X Y | move X Y | up X Y | cancel X Y | tap X Y
  drag X1 Y1 X2 Y2 [S] | rub X Y N | key back | key N
  background | foreground | set KEY bool true|false | set KEY float F
  activity on|off | dump | snapshot FILE

Exit status: 0 the script ran to its end (or the game ended the app);
1 the run recorded an error line, or the trace could not be written;
2 a usage or script error; 128 + N signal N (SIGTERM, SIGINT, SIGHUP)
stopped the run, its trace whole.
)";
}

namespace {

// from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers: "3"
// gives 3, while "3x" and "" fail. For "3x" `out` already holds 3, so use it only when the result
// is true.
bool parseInt(const std::string& s, int& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan", hence the isfinite test on top of the checks parseInt
// makes.
bool parseFloat(const std::string& s, float& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// Stops at the first fault and leaves `out` partly filled, so a caller must drop it when the
// result is not empty. A value option given twice keeps the later value.
std::string parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    bool haveScript = false;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Only a leading "--" makes an option: "-x" is a script name, and after a bare "--" so is
        // "--level".
        if (optionsDone || arg == "-" || arg.rfind("--", 0) != 0) {
            // haveScript is kept apart from out.script because an empty argument counts as a
            // script too and leaves that string empty.
            if (haveScript) return "more than one script given ('" + out.script + "' and '" + arg + "')";
            out.script = arg;
            haveScript = true;
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=' only: "--store=a=b" becomes the option "--store" with the value
        // "a=b". `arg` is cut so that the comparisons below see the bare name.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        // Leaves its result in `value` and returns just the complaint. Without an inline value it
        // takes the next argument, whatever that looks like, and moves `i` on so the loop does not
        // read it again.
        auto takeValue = [&](const char* what) -> std::string {
            if (inlineValue) return {};
            if (i + 1 >= args.size()) return arg + " needs " + what;
            value = args[++i];
            return {};
        };
        // A path option: its value may not be empty.
        auto takePath = [&](const char* what, std::string& into) -> std::string {
            if (auto wrong = takeValue(what); !wrong.empty()) return wrong;
            into = value;
            return value.empty() ? arg + " needs " + what : std::string();
        };
        // Refuses forms such as "--fresh=1". The flag is still set by the branch, but the error
        // ends the parse.
        auto noValue = [&]() -> std::string {
            return inlineValue ? arg + " takes no value" : std::string();
        };

        std::string wrong;
        if (arg == "--level") {
            if ((wrong = takeValue("a level number")).empty()) {
                int n = 0;
                // Only the form of the number is judged here; checkOptions decides whether that
                // level exists.
                if (!parseInt(value, n)) wrong = "--level takes a level number, not " + quoteWord(value);
                else out.options.level = n;
            }
        } else if (arg == "--store") {
            wrong = takePath("a file", out.options.storePath);
            // Tells runCommand not to work out the default path.
            out.storeGiven = true;
        } else if (arg == "--fresh") {
            wrong = noValue();
            out.options.fresh = true;
        } else if (arg == "--scale-rate") {
            if ((wrong = takeValue("a number")).empty() && !parseFloat(value, out.options.scaleRate)) {
                wrong = "--scale-rate takes a number, not " + quoteWord(value);
            }
        } else if (arg == "--banner-top") {
            wrong = noValue();
            out.options.bannerTop = true;
        } else if (arg == "--no-activity") {
            wrong = noValue();
            out.options.activity = false;
        } else if (arg == "--assets") {
            wrong = takePath("a folder", out.options.assetRoot);
        } else if (arg == "--trace") {
            wrong = takePath("a file", out.tracePath);
        } else if (arg == "--snapshots") {
            wrong = takePath("a folder", out.options.snapshotsDir);
        } else if (arg == "--window") {
            wrong = noValue();
            out.window = true;
        } else if (arg == "--help") {
            wrong = noValue();
            out.help = true;
        } else if (arg == "--version") {
            wrong = noValue();
            out.version = true;
        } else {
            wrong = "unknown option " + shortened(arg);
        }
        if (!wrong.empty()) return wrong;
    }
    return {};
}

namespace {

// The script's descriptor: a regular file (a folder would play as an empty
// script, and opening a FIFO would wait for a writer), or for "-" standard
// input, which may be a pipe or a terminal but must be open for reading. -1
// with what is wrong in `wrong`.
int openScript(const CommandLine& cl, int in, std::string& name, std::string& wrong) {
    if (cl.script == "-") {
        name = "-";
        struct stat st {};
        const char* refusal = nullptr;
        // fstat fails on a closed descriptor, and it must come first because the directory test
        // reads the `st` it fills.
        if (in < 0 || ::fstat(in, &st) != 0) refusal = "it is closed";
        else if (S_ISDIR(st.st_mode)) refusal = "it is a directory";
        else if ((::fcntl(in, F_GETFL) & O_ACCMODE) == O_WRONLY) refusal = "it is not open for reading";
        if (!refusal) return in;
        wrong = std::string("cannot read the script from standard input: ") + refusal;
        return -1;
    }
    // `name` goes back to the caller, which needs it for runFiles and for the "NAME:LINE" of
    // script errors.
    name = cl.script.empty() ? projectPath("playthroughs/demo.txt") : cl.script;
    int error = 0;
    const int fd = engine::files::openRegular(name, wrong, error);
    if (fd < 0) wrong = "cannot read the script " + name + ": " + wrong;
    return fd;
}

// Closes the script file when the run is over; standard input is not ours to close.
struct ScriptFile {
    int fd = -1;
    bool owned = false;
    ~ScriptFile() {
        // The run declares its ScriptFile before the LineReader that borrows the descriptor, so
        // the close comes after the reader is gone, on early returns as well.
        if (owned && fd >= 0) ::close(fd);
    }
};

// The files of the run that must be told apart: the script, the store and the trace.
std::vector<RunFile> runFiles(const CommandLine& cl, const std::string& scriptName, int in, const std::ostream& out) {
    // An entry names its file either by path, with descriptor -1, or by descriptor, with an empty
    // path. The last member is false for the script, which is read, and true for the store and the
    // trace, which are written.
    std::vector<RunFile> files;
    if (cl.script == "-") files.push_back({"standard input (the script)", {}, in, false});
    else if (!scriptName.empty()) files.push_back({"the script " + scriptName, scriptName, -1, false});
    files.push_back({"the store " + cl.options.storePath, engine::files::followLinks(cl.options.storePath), -1, true});
    if (!cl.tracePath.empty()) {
        files.push_back({"the trace file " + cl.tracePath, cl.tracePath, -1, true});
    } else if (const auto* fd = dynamic_cast<const FdOutput*>(out.rdbuf())) {
        // A stream that is not backed by an FdOutput has no descriptor to compare, so it adds no
        // entry.
        files.push_back({"standard output (where the trace goes)", {}, fd->fd(), true});
    }
    return files;
}

std::string traceTarget(const CommandLine& cl) {
    return cl.tracePath.empty() ? std::string("standard output") : "the trace file " + printable(cl.tracePath);
}

// Messages may carry raw arguments and paths, so printable() is applied here, once for all
// callers. The result is the exit status, ready to be returned.
int usageError(std::ostream& err, const std::string& what) {
    err << "quenmorrow: " << printable(what) << "\nTry 'quenmorrow --help'.\n";
    return 2;
}

}  // namespace

// Objects are declared in the order they depend on each other: the sink, the signals and the
// options exist before the Host and outlive it.
int runCommand(const std::vector<std::string>& args, int in, std::ostream& out, std::ostream& err) {
    CommandLine cl;
    // Parsing has to succeed before --help counts, so "--help --bogus" is still an error.
    if (auto wrong = parseCommandLine(args, cl); !wrong.empty()) return usageError(err, wrong);
    if (cl.help) {
        out << usageText();
        return 0;
    }
    if (cl.version) {
        out << "quenmorrow " << QM_VERSION << '\n';
        return 0;
    }

    std::string name, wrong;
    // The display is the first thing a window needs: without one, nothing runs.
    std::unique_ptr<window::Desktop> desktop;
    if (cl.window && !(desktop = window::Desktop::connect(wrong))) {
        err << "quenmorrow: " << wrong << '\n';
        return 2;
    }
    // A window without a script is played by hand: no script is opened, `name` stays empty and
    // script.fd stays -1. "-" is a script like any other here.
    const bool live = desktop && cl.script.empty();
    ScriptFile script;
    if (!live) {
        script.fd = openScript(cl, in, name, wrong);
        if (script.fd < 0) return usageError(err, wrong);
        script.owned = script.fd != in;
    }
    if (!cl.storeGiven) {
        std::string note;
        cl.options.storePath = defaultStorePath(wrong, note);
        if (cl.options.storePath.empty()) return usageError(err, wrong);
        // A note is not a failure: the user is told which store is used and the run goes on.
        if (!note.empty()) err << "quenmorrow: " << printable(note) << "; the store is " << printable(cl.options.storePath) << '\n';
    }
    // Every option is checked before the window opens (a bad one never shows a
    // window) and before the trace file is opened (and so emptied).
    if (wrong = checkOptions(cl.options); !wrong.empty()) return usageError(err, wrong);
    // Without this, naming the script as the trace file too would empty the script before it is
    // played.
    if (wrong = sharedOutput(runFiles(cl, name, in, out)); !wrong.empty()) return usageError(err, wrong);

    std::unique_ptr<FdOutput> traceFile;
    // A stream without a buffer starts in a failed state; rdbuf() below attaches the buffer and
    // clears that. Declared after traceFile, the stream is destroyed before the buffer it points
    // to.
    std::ostream traceStream(nullptr);
    if (!cl.tracePath.empty()) {
        const int fd = openTraceFile(cl.tracePath, wrong);
        if (fd < 0) return usageError(err, "cannot write the trace file " + cl.tracePath + ": " + wrong);
        traceFile = std::make_unique<FdOutput>(fd, true);
        traceStream.rdbuf(traceFile.get());
    }
    if (desktop && !desktop->open(cl.options, wrong)) return usageError(err, wrong);
    std::ostream& sink = traceFile ? traceStream : out;
    cl.options.traceSink = &sink;
    StopSignals signals;
    // The sink and the stop flag have to be in the options before the next line, since Host takes
    // its own copy of them.
    cl.options.stopRequested = StopSignals::flag();
    Host host(cl.options);
    // Between the two Host calls on purpose: the constructor resets the director, and start()
    // launches the game.
    if (desktop) desktop->makeView();
    if (!host.start()) return usageError(err, host.error());
    // The wake descriptor lets a signal break off a wait for the next script line. In live play
    // the reader is built but not read.
    LineReader lines(script.fd, signals.wakeFd());
    const int status = live ? desktop->play(host) : host.run(lines, name);
    if (desktop) desktop->close(err);

    // Everything the writer was handed is written before the run's end is told.
    sink.flush();
    auto* traceOut = traceFile ? traceFile.get() : dynamic_cast<FdOutput*>(out.rdbuf());
    // Closing can reveal a write error that the flush did not, so its result counts too. For an
    // `out` without an FdOutput only the stream's state is judged.
    const bool traceFailed = !sink || (traceOut && !traceOut->close());
    if (traceFailed) {
        err << "quenmorrow: cannot write the trace to " << traceTarget(cl) << ": " << writeFailure(sink) << '\n';
    }
    // Comes before the other outcomes because a stopped run also returns 1 from Host::run. SIGINT,
    // signal 2, gives 130; a trace failure has been reported above but does not change that.
    if (const int signal = StopSignals::caught()) {
        err << "quenmorrow: stopped by " << signalName(signal) << " at " << formatClock(host.clockFrames()) << " s\n";
        return 128 + signal;
    }
    if (traceFailed) return 1;

    if (status != 0) {
        // Printed without the program's name, as a script error already starts with "NAME:LINE:".
        err << host.error() << '\n';
        return 2;
    }
    return host.hasErrorLines() ? 1 : 0;
}

}  // namespace host
