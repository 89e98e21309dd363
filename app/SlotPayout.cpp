// slot-payout: the slot machine's payout figures for a designer, from its document.
//   slot-payout [--content DIR] [--spins N] [--seed N] [--lines N] [--no-exact] [--verbose] MACHINE
// MACHINE is a file, or a name under DIR/assets/slot/ ("SmallMachine"). Prints the symbol hit
// shares per reel, the pay table with each entry's payout share, the number of windows, the
// exact payout over every window and a sampled payout of N random spins (10,000 unless told),
// all at line bet 1. Exit status: 0, 1 when the machine is refused, 2 for bad options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/log/Log.h"
#include "slot/engine/PayoutAnalysis.h"

namespace {

int Usage(const std::string& problem)
{
    std::cerr << "slot-payout: " << problem << "\n"
              << "usage: slot-payout [--content DIR] [--spins N] [--seed N] [--lines N] [--no-exact] [--verbose] MACHINE\n";
    return 2;
}

bool ParseCount(const std::string& text, unsigned long long& out)
{
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    out = std::stoull(text);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    fs::path content = std::getenv("HUB_CONTENT_DIR") && *std::getenv("HUB_CONTENT_DIR") ? std::getenv("HUB_CONTENT_DIR")
                                                                                         : HUB_SOURCE_DIR;
    unsigned long long spins = 10000, seed = 1, lines = 0;
    bool haveLines = false, exact = true, verbose = false;
    std::string machineArg;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](unsigned long long& out) {
            return i + 1 < argc && ParseCount(argv[++i], out);
        };
        if (arg == "--help" || arg == "-h") {
            return Usage("help");
        } else if (arg == "--content") {
            if (i + 1 >= argc) return Usage("--content needs a folder");
            content = argv[++i];
        } else if (arg == "--spins") {
            if (!value(spins)) return Usage("--spins takes a whole number");
        } else if (arg == "--seed") {
            if (!value(seed)) return Usage("--seed takes a whole number");
        } else if (arg == "--lines") {
            if (!value(lines) || lines > 100000) return Usage("--lines takes a whole number");
            haveLines = true;
        } else if (arg == "--no-exact") {
            exact = false;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option '" + arg + "'");
        } else if (machineArg.empty()) {
            machineArg = arg;
        } else {
            return Usage("one machine at a time");
        }
    }
    if (machineArg.empty()) return Usage("which machine?");

    // The tools report through the log: results to standard output, problems to standard error.
    // Each table cell also logs a line; those only with --verbose.
    engine::Log::SetSink([verbose](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) {
            std::cerr << text << "\n";
        } else if (verbose || text.substr(0, 2) != "sr") {
            std::cout << text << "\n";
        }
    });

    fs::path file = machineArg;
    if (!fs::is_regular_file(file)) file = content / "assets" / "slot" / (machineArg + ".json");
    auto machine = Vexo::LoadSlotMachineFile(file);
    if (!machine) {
        std::cerr << "slot-payout: " << machine.Error() << "\n";
        return 1;
    }
    Vexo::PayoutOptions options;
    options.lineBet = 1;
    if (haveLines) options.selectedLines = static_cast<int>(lines);
    const int allLines = static_cast<int>(machine->BuildLines().size());
    const int used = haveLines ? std::min<int>(static_cast<int>(lines), allLines) : allLines;
    std::cout << "slot machine '" << machine->name << "' (" << file.string() << "): " << machine->ReelsCount()
              << " reels, " << used << " of " << allLines << " lines, line bet 1 (the game's smallest)\n\n";

    std::cout << "symbol hit shares per reel\n" << Vexo::CreatePropabilityTable(*machine).Format() << "\n";
    double sumPayOut = 0, sumPayoutFreeSpins = 0;
    const Vexo::TextTable payTable = Vexo::CreatePayTable(*machine, sumPayOut, sumPayoutFreeSpins);
    std::cout << "pay table (payout share of one line's bet)\n" << payTable.Format() << "\n";
    Vexo::CreatTripleCombos(*machine);

    int status = 0;
    if (exact) {
        auto payout = Vexo::CalcWin(*machine, options);
        if (!payout) {
            std::cerr << "slot-payout: " << payout.Error() << "\n";
            status = 1;
        } else {
            std::cout << "exact: " << payout->windows << " windows, " << payout->wins << " win, " << payout->coins
                      << " coins paid for " << static_cast<long long>(payout->windows) * payout->lines
                      << " bet, free spins won per window " << payout->freeSpinsPerWindow << "\n";
            if (payout->freeSpinsPerWindow < 1) {
                // Each free spin is another window paid without a bet: a geometric series.
                std::cout << "exact payout with won free spins played %: "
                          << payout->payoutPercent / (1 - payout->freeSpinsPerWindow) << "\n";
            }
        }
    }
    if (spins > 0) {
        auto sampled = Vexo::TestWin(*machine, options, spins, seed);
        if (!sampled) {
            std::cerr << "slot-payout: " << sampled.Error() << "\n";
            status = 1;
        }
    }
    return status;
}
