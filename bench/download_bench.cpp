// Opening and storing a downloaded course, against the openssl and unzip programs doing the
// same work in the same run: for a 64 MB video container and the container of a 20 MB zip of
// 300 files, derive both keys, check the HMAC, decrypt, and unpack the zip (the store through
// LumoDownloadedFileManager; the baseline with `openssl kdf`, `openssl dgst`, `openssl enc` and
// `unzip`); and encrypting the 64 MB file into a container (the store, against `openssl kdf`,
// `openssl enc` and `openssl dgst`). The inputs are made at start in LUMO_BENCH_DIR (default:
// /dev/shm when present, else the temporary folder); the ratios are printed at the end, and
// should stay at or below 1.2.
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "tests/support/zip/ZipMaker.h"

#include "platform/foundation/files/DataCryptor.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The size must stay a multiple of 8, because the filling loop in Inputs copies eight bytes at a
// time up to the end of the buffer.
constexpr std::size_t kVideoSize = 64u << 20;
constexpr int kZipFiles = 300;
// Each zip entry: bytes from a 16-letter alphabet, so deflate halves them and unpacking inflates.
constexpr std::size_t kEntrySize = 119 * 1024;

// Seconds summed over all iterations, keyed by phase ("open" or "encrypt"). The main function
// divides these sums by those in programTimes without averaging, so both sides of a phase need the
// same number of iterations.
std::map<std::string, double> storeTimes;
std::map<std::string, double> programTimes;

// Picks the base folder and makes an empty working folder in it. A set but empty LUMO_BENCH_DIR
// counts as unset. The process id keeps simultaneous runs apart, and what an earlier process with
// the same id left behind is removed first.
fs::path benchFolder()
{
    fs::path base;
    if (const char* dir = std::getenv("LUMO_BENCH_DIR"); dir && *dir)
        base = dir;
    else if (fs::is_directory("/dev/shm"))
        base = "/dev/shm";
    else
        base = fs::temp_directory_path();
    fs::path folder = base / ("lumo-download-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

const fs::path& folder()
{
    // Made once, since calling benchFolder again would wipe the inputs.
    static const fs::path path = benchFolder();
    return path;
}

std::string hex(const std::uint8_t* bytes, std::size_t count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // High four bits first, as the openssl options expect: 0x2f gives "2f".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + text.
std::string shellQuoted(const fs::path& path)
{
    // Inside single quotes the shell leaves spaces and $ in the path as they are.
    std::string text = "'";
    text.append(path.string()).append("'");
    return text;
}

void run(const std::string& script)
{
    // The status is that of the script's last command or of its own exit. A failure ends the whole
    // run, as the time of a script that stopped early would spoil the ratio.
    if (std::system(script.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", script.c_str());
        std::exit(1);
    }
}

// The inputs: the video, the zip and the store's containers of both.
struct Inputs {
    // These initialisers call folder() before the constructor body runs, so the folder exists by
    // the time the files are written.
    fs::path video = folder() / "video.mp4";
    fs::path zip = folder() / "course.zip";
    fs::path videoContainer = folder() / "entrypted_video.mp4";
    fs::path zipContainer = folder() / "entrypted_course.zip";

    Inputs()
    {
        // A fixed seed gives the same video and page bytes in every run, so runs can be compared.
        std::mt19937_64 random(20261215);
        {
            // The block frees the 64 MB buffer before the zip entries are built.
            std::string bytes(kVideoSize, '\0');
            for (std::size_t i = 0; i < bytes.size(); i += 8) {
                const auto value = random();
                std::memcpy(bytes.data() + i, &value, 8);
            }
            // The temporary stream closes at the end of this statement, so the file is complete
            // before it is encrypted below.
            std::ofstream(video, std::ios::binary) << bytes;
        }
        std::vector<testsupport::ZipEntry> entries;
        for (int i = 0; i < kZipFiles; ++i) {
            std::string bytes(kEntrySize, '\0');
            // Masking with 15 leaves 4 random bits in each byte, giving the letters a to p.
            for (auto& byte : bytes)
                byte = static_cast<char>('a' + (random() & 15));
            // Thirty pages to a folder: page 0 goes to pages/0 and page 299 to pages/9, the path
            // BM_ProgramsOpenCourse looks for.
            entries.push_back({"pages/" + std::to_string(i / 30) + "/page" + std::to_string(i) + ".html", std::move(bytes)});
        }
        // The order matters: the zip has to be on disk before its container can be made from it.
        if (!testsupport::makeZip(zip, entries)
            || !LumoDownloadedFileManager::encryptFileAtPath(video, videoContainer)
            || !LumoDownloadedFileManager::encryptFileAtPath(zip, zipContainer)) {
            std::fprintf(stderr, "cannot make the inputs in %s\n", folder().c_str());
            std::exit(1);
        }
        std::printf("inputs: video %.1f MB, zip %.1f MB of %d files\n", fs::file_size(video) / 1048576.0,
            fs::file_size(zip) / 1048576.0, kZipFiles);
    }
    // The path in folder() was completed while this object was being constructed, so it is
    // destroyed after it and can still be used here.
    ~Inputs() { fs::remove_all(folder()); }
};

const Inputs& inputs()
{
    // Built on first use. Each benchmark calls this before its loop, so making the inputs is not
    // timed, and any one of them can run alone under a filter.
    static const Inputs made;
    return made;
}

// The openssl program's keys of the salt at the offset of the container's header.
std::string keyScript(const fs::path& container, int offset, const std::string& name)
{
    // Yields a shell assignment. od prints the 8 salt bytes as spaced hex and tr joins them;
    // openssl prints the key as hex pairs with colons, which the last tr removes, leaving 64
    // digits for -K or hexkey.
    return name + "=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:" LUMO_DOWNLOAD_PASSWORD
                  " -kdfopt hexsalt:$(od -An -tx1 -j"
        + std::to_string(offset) + " -N8 " + shellQuoted(container) + " | tr -d ' \\n') -kdfopt iter:10000 PBKDF2 | tr -d ':')";
}

// Derive, check, decrypt (and unpack) one container with the programs.
std::string openScript(const fs::path& container, const fs::path& plain, bool unpack)
{
    const std::string c = shellQuoted(container);
    // Container layout: 2 leading bytes, encryption salt at 2, HMAC salt at 10, IV at 18,
    // ciphertext from 34, and the HMAC in the last 32 bytes. The HMAC covers everything before it,
    // header included, and is compared before decryption. tail counts from 1, so +35 starts at
    // offset 34.
    std::string script = keyScript(container, 2, "ekey") + "; " + keyScript(container, 10, "hkey") + "; "
        + "iv=$(od -An -tx1 -j18 -N16 " + c + " | tr -d ' \\n'); "
        + "mac=$(head -c -32 " + c + " | openssl dgst -sha256 -mac HMAC -macopt hexkey:$hkey -r | cut -c1-64); "
        + "[ \"$mac\" = \"$(tail -c 32 " + c + " | od -An -tx1 | tr -d ' \\n')\" ] || exit 1; "
        + "tail -c +35 " + c + " | head -c -32 | openssl enc -d -aes-256-cbc -K $ekey -iv $iv -out " + shellQuoted(plain);
    // The -o option overwrites without asking; a prompt would stall the benchmark.
    if (unpack)
        script += " && unzip -qo " + shellQuoted(plain) + " -d " + shellQuoted(plain.parent_path());
    return script;
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StoreOpensCourse(benchmark::State& state)
{
    const auto& in = inputs();
    const fs::path out = folder() / "store-files";
    for (auto _ : state) {
        fs::remove_all(out);
        fs::create_directories(out);
        // The clock starts after the folder is emptied, so the ratio leaves out that cleanup,
        // while the library's own reported time includes it.
        const auto start = std::chrono::steady_clock::now();
        const bool ok = LumoDownloadedFileManager::decryptFileAtPath(in.videoContainer, out / "video.mp4")
            && LumoDownloadedFileManager::decryptFileAtPath(in.zipContainer, out / "course.zip");
        storeTimes["open"] += seconds(start);
        if (!ok)
            state.SkipWithError("decryption failed");
    }
}
BENCHMARK(BM_StoreOpensCourse)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ProgramsOpenCourse(benchmark::State& state)
{
    const auto& in = inputs();
    const fs::path out = folder() / "program-files";
    // Both containers are opened in one shell, the second part setting ekey, hkey, iv and mac anew
    // from its own file. The text is built before the loop, outside the timing.
    const std::string script = openScript(in.videoContainer, out / "video.mp4", false) + " && "
        + openScript(in.zipContainer, out / "course.zip", true);
    for (auto _ : state) {
        fs::remove_all(out);
        fs::create_directories(out);
        const auto start = std::chrono::steady_clock::now();
        run(script);
        programTimes["open"] += seconds(start);
    }
    // Both sides made the same files.
    std::ifstream a(out / "course.zip", std::ios::binary), b(in.zip, std::ios::binary);
    // The empty braces are end-of-stream iterators; with both ends given, a difference in length
    // also counts as a mismatch. Only the last iteration's files are compared.
    if (!std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {})
        || !fs::exists(out / "pages" / "9" / "page299.html"))
        state.SkipWithError("the programs made other files");
}
BENCHMARK(BM_ProgramsOpenCourse)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StoreEncryptsVideo(benchmark::State& state)
{
    const auto& in = inputs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = LumoDownloadedFileManager::encryptFileAtPath(in.video, folder() / "store-box");
        storeTimes["encrypt"] += seconds(start);
        if (!ok)
            state.SkipWithError("encryption failed");
    }
}
BENCHMARK(BM_StoreEncryptsVideo)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ProgramsEncryptVideo(benchmark::State& state)
{
    const auto& in = inputs();
    // One header serves all iterations, so its creation is not timed and the script stays
    // constant.
    const auto header = foundation::DataCryptor::randomHeader().value();
    const fs::path box = folder() / "program-box";
    const std::string b = shellQuoted(box);
    // Derives both keys, writes the header, appends the ciphertext and then the HMAC, in that
    // order because the HMAC is taken over the file so far. The first redirection truncates the
    // box, so each iteration starts afresh. openssl prints the digest only after reading its input
    // to the end, so it can be appended to the same file.
    const std::string script = "ekey=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:" LUMO_DOWNLOAD_PASSWORD
                               " -kdfopt hexsalt:"
        + hex(header.encryptionSalt.data(), 8) + " -kdfopt iter:10000 PBKDF2 | tr -d ':'); "
        + "hkey=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:" LUMO_DOWNLOAD_PASSWORD " -kdfopt hexsalt:"
        + hex(header.hmacSalt.data(), 8) + " -kdfopt iter:10000 PBKDF2 | tr -d ':'); "
        + "printf '\\002\\001' > " + b + "; "
        + "printf '" + [&] {
              std::string escaped;
              char octal[8];
              // Encryption salt, HMAC salt, then IV: the order that puts them at offsets 2, 10 and
              // 18, where openScript reads them.
              for (const auto* part : {&header.encryptionSalt[0], &header.hmacSalt[0]})
                  for (int i = 0; i < 8; ++i) {
                      // Always three octal digits, so a following digit cannot join the escape: 47
                      // becomes \057. With the terminator that takes 5 of the 8 chars.
                      std::snprintf(octal, sizeof octal, "\\%03o", part[i]);
                      escaped += octal;
                  }
              for (const auto byte : header.iv) {
                  std::snprintf(octal, sizeof octal, "\\%03o", byte);
                  escaped += octal;
              }
              return escaped;
          }()
        + "' >> " + b + "; openssl enc -aes-256-cbc -K $ekey -iv " + hex(header.iv.data(), 16) + " -in "
        + shellQuoted(in.video) + " >> " + b + " && openssl dgst -sha256 -mac HMAC -macopt hexkey:$hkey -binary " + b
        + " >> " + b;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(script);
        programTimes["encrypt"] += seconds(start);
    }
    // The programs' container opens in the store.
    if (!LumoDownloadedFileManager::decryptFileAtPath(box, folder() / "program-video.mp4")
        || fs::file_size(folder() / "program-video.mp4") != kVideoSize)
        state.SkipWithError("the programs made another container");
}
BENCHMARK(BM_ProgramsEncryptVideo)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

// A main of its own, as the ratios can be printed only once all benchmarks have run.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nstore / openssl and unzip programs:\n");
    for (const char* phase : {"open", "encrypt"}) {
        // A filter may run only one side of a phase; that phase is then left out instead of being
        // divided by a missing time.
        if (storeTimes.count(phase) && programTimes.count(phase))
            std::printf("  %-8s %8.3f s vs %8.3f s: %.2fx\n", phase, storeTimes[phase], programTimes[phase],
                storeTimes[phase] / programTimes[phase]);
    }
    return 0;
}
