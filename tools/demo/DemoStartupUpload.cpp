// The start-up walk's part on uploading materials: the upload screen of a picture material with
// a picture of the demo photo library, title, summary, tags and introduction, published to the
// object storage and created, the new material opened from the success alert (when the material
// detail is built); then a voice material recorded from a scripted tone and published.
//
// The object storage answers on an HTTPS origin of its own ("https://localhost:PORT/"), with a
// certificate made at run time and pinned for that host; the learning service signs each file
// for it.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "foundations/circles/LumoPostSubjectView.h"
#include "library/LumoMySpaceRecordView.h"
#include "library/LumoMySpaceUploadDataViewController.h"
#include "library/LumoMySpaceUplodDataIntroductionCell.h"
#include "library/LumoMySpaceUplodaDataCell.h"

#include "app/common/LumoScreenMakers.h"
#include "media/players/LumoRecordingButton.h"

#include "platform/devices/media/AudioRecorder.h"
#include "platform/devices/media/Sound.h"
#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/net/Client.h"
#include "platform/net/testing/ScriptedService.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

// Carries a picture and then a voice recording through the upload form, against two local servers:
// the scripted service, which signs files and creates materials, and an HTTPS storage started
// here. The storage comes up first, because its port goes into the signing answer that tells the
// upload screen where to post. From there an upload runs from signing to the storage post to the
// create request, and ends at the success alert. Request counts read beforehand tell new requests
// from earlier ones. A step that reports false ends the walk at once, leaving the screens as they
// are.
constexpr const char* kUploadScreen = "LumoMySpaceUploadDataViewController";
constexpr const char* kModuleScreen = "LumoGrassRootsModuleViewController";
constexpr const char* kStorageHost = "localhost";
// Compared with the recorder's own running time. The scripted tone lasts 10 seconds, so there is
// still sound to record when 4 seconds are reached.
constexpr double kVoiceSeconds = 4;
// The side of the floating post button of the materials tab.
constexpr double kPostButtonSide = 53;

// A self-signed identity for "localhost", made for this run only, and its certificate in DER.
struct StorageIdentity {
    // The certificate and private key as PEM text, which the storage server presents.
    net::HttpServer::Identity identity;
    // The same certificate in binary form, written to a file so that the client can pin it.
    std::string der;
};

// Gives nullopt when the key, the certificate, the signature or the DER encoding fails. The key
// and certificate belong to smart pointers, so each early return frees them, and the result holds
// copies of the bytes rather than OpenSSL objects.
std::optional<StorageIdentity> makeStorageIdentity()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert)
        return std::nullopt;
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extension added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Validity starts an hour before now, so a clock slightly behind does not find the certificate
    // not yet valid. It ends 7 * 24 * 3600 = 604800 seconds from now, a week.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // This pointer belongs to the certificate and must not be freed. Using the same name as
    // issuer, together with signing by the certificate's own key, is what makes it self-signed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kStorageHost), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // TLS clients match the host against this alternative name, so the literal has to stay equal
    // to kStorageHost, which is used for the address and the pin. X509_add_ext stores a copy, so
    // the extension made here is still ours to free.
    if (X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost")) {
        X509_add_ext(cert.get(), names, -1);
        X509_EXTENSION_free(names);
    }
    // Signing comes after the fields and the extension are set, since the signature covers them; a
    // change made later would invalidate it.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        return std::nullopt;
    // Runs a PEM writer into a memory BIO. The data pointer refers to the BIO's own buffer, so the
    // text is copied into the string before the BIO is freed on return.
    auto pem = [](auto write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        write(bio.get());
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<std::size_t>(size));
    };
    StorageIdentity made;
    made.identity.certificatePem = pem([&](BIO* bio) { PEM_write_bio_X509(bio, cert.get()); });
    // No cipher or passphrase is given, so the key text is unencrypted and the server can load it
    // without a password.
    made.identity.privateKeyPem
        = pem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    // With a null pointer passed in, i2d_X509 allocates the buffer itself and returns its length,
    // or a negative number on failure. The buffer is released with OPENSSL_free once its bytes are
    // copied.
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert.get(), &der);
    if (length <= 0)
        return std::nullopt;
    made.der.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
    return made;
}

// The object storage of the walk: started once, pinned, and kept for the run.
net::testing::ScriptedService* demoStorage()
{
    // The initializer runs on the first call. A failure is kept as a null pointer too, so later
    // calls return null without another attempt. Callers borrow the pointer; the static keeps
    // ownership.
    static std::unique_ptr<net::testing::ScriptedService> storage = [] {
        auto identity = makeStorageIdentity();
        if (!identity)
            return std::unique_ptr<net::testing::ScriptedService>();
        const auto file = foundation::AppFolders::tmp() / "demo-storage.cer";
        foundation::FileWriter::Options options;
        if (!foundation::FileWriter::write(file, identity->der, options).written())
            return std::unique_ptr<net::testing::ScriptedService>();
        auto made = std::make_unique<net::testing::ScriptedService>(
            net::testing::ScriptedService::Options{.identity = identity->identity});
        // Uploads arrive as posts to the root path, the same path whose count the walk watches to
        // see that a file was stored.
        made->on("POST", "/", net::testing::Reply::json({{"sever", "AliyunOSS"}, {"stateCode", 200}}).header("Server", "AliyunOSS"));
        // Port 0 lets the system pick a free port, which is why the address is built later from
        // storage->port(). The pin is registered for the name in the certificate, not for the
        // numeric address the server listens on.
        if (!made->start("127.0.0.1", 0) || !net::Client::shared().pin(kStorageHost, file))
            return std::unique_ptr<net::testing::ScriptedService>();
        return made;
    }();
    return storage.get();
}

// A spoken-like tone: syllables of a chord.
devices::Sound uploadVoiceTone()
{
    devices::Sound tone;
    tone.sampleRate = 44100;
    // 44100 * 10 = 441000 samples, ten seconds of sound.
    for (int i = 0; i < 44100 * 10; ++i) {
        const double t = i / 44100.0;
        // Loudness swings between 0.3 and 1.0, with 2.5 peaks a second: at t = 0.2 the sine is 1
        // and the factor 1.0, at t = 0.4 the sine is 0 and the factor 0.3.
        const double syllable = 0.3 + 0.7 * std::abs(std::sin(std::numbers::pi * 2.5 * t));
        // A 196 Hz note with its octave at half strength. The sum cannot exceed 1.5, so the sample
        // stays within 0.4 * 1.5 = 0.6 and does not clip.
        tone.samples.push_back(static_cast<float>(0.4 * syllable
            * (std::sin(2 * std::numbers::pi * 196 * t) + 0.5 * std::sin(2 * std::numbers::pi * 392 * t))));
    }
    return tone;
}

} // namespace

// Fills and publishes the form twice, as type 1 (picture) and type 2 (voice). A full pass takes
// the stack back to its starting depth after each material.
bool DemoStartup::materialUpload()
{
    constexpr const char* kSignPath = "ossAuth/signForUploadMaterial";
    constexpr const char* kCreatePath = "celebrity/createLibrary";

    auto* bar = tabBar();
    auto navigation = bar ? std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController()) : nullptr;
    if (!navigation || !LumoScreenMakers::hasScreenMaker(kUploadScreen))
        return step("material-upload-form", "", false, "no tab to push the upload screen onto");
    auto* storage = demoStorage();
    if (!storage)
        return step("material-upload-form", "", false, "the object storage could not start");
    const std::string storageAddress = "https://" + std::string(kStorageHost) + ":" + std::to_string(storage->port()) + "/";
    // The signing handler stays registered on the service after this method returns, so it shares
    // ownership of the counter and holds its own copy of the address instead of referring to
    // locals.
    auto signings = std::make_shared<std::atomic<int>>(0);
    service_->on("GET", "/ossAuth/signForUploadMaterial", [storageAddress, signings](const net::testing::RecordedRequest& request) {
        // The running number goes into the storage folder, so two files with the same name get
        // different places: the first signing gives material/demo/1/ and the second
        // material/demo/2/, each followed by the file name.
        const int n = ++*signings;
        return net::testing::Reply::json({{"flag", true}, {"msg", ""},
            {"result", {{"accessId", "LTAI-demo"}, {"policy", "eyJleHBpcmF0aW9uIjoiMjAyNyJ9"}, {"signature", "c2lnbmVk"},
                           {"host", storageAddress}, {"dir", "material/demo/" + std::to_string(n) + "/" + request.param("fileName")}}}});
    });

    // The materials tab's floating post button and its pop-up open the upload screen when the tab
    // is on top; otherwise the screen is made by name, as that pop-up makes it.
    auto fromPostButton = [&](int type) -> bool {
        // A false from this helper is not a failure of the walk: open() then makes the screen by
        // name.
        auto* top = dynamic_cast<foundation::Object*>(navigation->topViewController().get());
        if (!top || top->objectClass().name() != kModuleScreen)
            return false;
        // The button floats on the window, over the tab's screens.
        auto* window = navigation->view() ? navigation->view()->window() : nullptr;
        // The button is recognized by its size, within half a point of 53 by 53. The loop does not
        // stop at a match, so the last one found is used.
        kit::Button* post = nullptr;
        for (auto* button : kit::testing::findAllOf<kit::Button>(window))
            if (std::abs(button->frame().width() - kPostButtonSide) < 0.5 && std::abs(button->frame().height() - kPostButtonSide) < 0.5)
                post = button;
        if (!post || !kit::testing::tap(*post) || !waitFor([] { return kit::testing::findOf<LumoPostSubjectView>() != nullptr; }, 5))
            return false;
        // The pop-up's choices carry the material type as their tag, the same number the other
        // route passes as uploadDataType.
        auto* popup = kit::testing::findOf<LumoPostSubjectView>();
        auto* choice = popup ? kit::testing::findTag(type, popup) : nullptr;
        return choice && kit::testing::tap(*choice);
    };
    // Back to where the walk found the tab: "取消" pops to the materials tab, or to the stack's
    // first screen without one.
    const auto depth = navigation->viewControllers().size();
    auto returnToTab = [&] {
        // Pops without animation, so the stack's size can be compared again after each pop.
        // Nothing happens when the stack is already at the starting depth.
        while (navigation->viewControllers().size() > depth)
            navigation->popViewController(false);
        kit::testing::settle();
    };
    // Returns the upload screen on top of the stack with its data cell built, or null. The steps
    // below reach the fields through that cell, so they rely on this.
    auto open = [&](int type) -> std::shared_ptr<LumoMySpaceUploadDataViewController> {
        std::shared_ptr<LumoMySpaceUploadDataViewController> screen;
        if (fromPostButton(type)) {
            waitFor([&] {
                screen = std::dynamic_pointer_cast<LumoMySpaceUploadDataViewController>(navigation->topViewController());
                return screen != nullptr;
            }, 5);
        }
        // Also reached when the pop-up's choice was tapped but no upload screen came up within the
        // wait.
        if (!screen) {
            screen = std::dynamic_pointer_cast<LumoMySpaceUploadDataViewController>(
                LumoScreenMakers::makeScreen(kUploadScreen, {{"uploadDataType", type}}));
            if (!screen)
                return nullptr;
            navigation->pushViewController(screen, true);
        }
        if (!waitFor([&] { return screen->dataCell() != nullptr; }))
            return nullptr;
        kit::testing::settle();
        return screen;
    };

    // 1. The picture material's form.
    auto picture = open(1);
    notes_ = "The upload screen of a picture material (“图文”): the file slot, title, summary, the organisation's tags, the cover and the introduction.";
    if (!step("material-upload-form", "上传资料: the picture material's form with its tags", picture != nullptr))
        return false;

    // 2. A picture of the demo photo library in the file slot.
    auto& library = devices::PhotoLibrary::shared();
    // Photo access is granted when at least one demo picture was loaded, and before the album is
    // opened.
    if (library.loadFixtures(foundation::AppFolders::resources() / "demo" / "photo-library") > 0)
        library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    // Each action waits for what the one before brings up: the tap an alert, its “相册” button the
    // image picker. The first failure skips the rest and stays in picked until the step reports
    // it.
    bool picked = kit::testing::tap(*picture->dataCell()->addFileImageViewButton())
        && waitFor([] { return kit::testing::alert() != nullptr; }, 5) && kit::testing::pressAlertButton("相册")
        && waitFor([] { return kit::testing::imagePicker() != nullptr; }, 5);
    kit::testing::settle();
    // The picture counts as picked once the form itself holds an image, not when the picker was
    // tapped.
    picked = picked && kit::testing::pickImage(1) && waitFor([&] { return !picture->fileImage.isNull(); }, 5);
    waitFor([] { return kit::testing::imagePicker() == nullptr; }, 5);
    picked = picked && kit::testing::typeInto(*picture->dataCell()->titleTextField(), "新品陈列标准")
        && kit::testing::typeInto(*picture->dataCell()->introductionTextField(), "端架与堆头的摆放要点");
    // Takes the first and third tags. The size check skips an index the organisation's list does
    // not reach: with two tags, just the first is chosen.
    for (std::size_t tag : {0u, 2u})
        if (picked && tag < picture->dataCell()->tagButtons().size())
            kit::testing::tap(*picture->dataCell()->tagButtons()[tag]);
    picture->introductionCell()->introductionTextView()->setText("本资料汇总了新品上架时端架、堆头和价签的陈列要求，供门店参考。");
    picture->view()->endEditing(true);
    kit::testing::settle();
    notes_ = "A photo of the demo library picked through “相册”, the title and summary typed, two tags chosen.";
    if (!step("material-upload-filled", "the picture material filled: picture, title, summary, two tags", picked))
        return false;

    // 3. "发布": signed, stored on the HTTPS storage, created; the success alert.
    const std::size_t creates = service_->count(kCreatePath);
    // Read before publishing, like the count of create requests, so the waits below are met by
    // this upload and not by an earlier one.
    const std::size_t stored = storage->count("/");
    // Publishing is started by calling the screen's action directly, without a tap on its button.
    picture->issueData();
    const bool published = waitForRequest(kSignPath, service_->count(kSignPath) + 1)
        && waitFor([&] { return storage->count("/") > stored; }) && waitForRequest(kCreatePath, creates + 1)
        && waitFor([] { return kit::testing::alert() != nullptr; });
    notes_ = "“发布” tapped: the picture signed by the service, stored on the HTTPS storage, then the material created.";
    if (!step("material-upload-success", "the success alert: 温馨提示, 前往查看 or 取消", published))
        return false;

    // 4. "前往查看": the new material's detail, when it is built.
    const bool hasDetail = LumoScreenMakers::hasScreenMaker(LumoMySpaceUploadDataViewController::kDetailScreenName);
    // With no maker for the detail screen, cancelling the alert lets the walk go on to the voice
    // material.
    kit::testing::pressAlertButton(hasDetail ? "前往查看" : "取消");
    waitFor([] { return kit::testing::alert() == nullptr; }, 5);
    if (hasDetail) {
        // The detail counts as open as soon as a screen other than the upload form is on top.
        const bool detail = waitFor([&] { return navigation->topViewController() != picture; });
        notes_ = "“前往查看”: the new material's detail.";
        if (!step("material-upload-detail", "the new material opened from the alert", detail))
            return false;
    }
    returnToTab();

    // 5. A voice material: recorded from a scripted tone, then published.
    const auto input = foundation::AppFolders::tmp() / "demo-material-voice.wav";
    // A returned value that tests true means the file could not be written.
    if (auto error = devices::writeSound(input, uploadVoiceTone()))
        return step("material-voice-recording", "", false, "the demo voice could not be written");
    // Set before the recording starts, so the recorder takes its sound from the file just written
    // instead of a microphone.
    devices::AudioRecorder::setScriptedInput(input);
    auto voice = open(2);
    bool recording = voice && kit::testing::typeInto(*voice->dataCell()->titleTextField(), "早会安全提醒");
    if (recording) {
        voice->view()->endEditing(true);
        const auto& recorder = voice->dataCell()->recordView();
        kit::testing::tap(*recorder->recordingButton());
        // The recording's own clock counts the seconds the picture shows.
        waitForClock([&recorder] { return recorder->recrodingTime() >= kVoiceSeconds; }, kVoiceSeconds + 10);
        // The verdict is the recorder's state after the wait, so a recording that stopped early
        // fails the step.
        recording = recorder->isRecording();
    }
    notes_ = "The voice material's form: the round button tapped, a scripted tone recorded, its time running.";
    if (!step("material-voice-recording", "a voice material while recording", recording))
        return false;

    // The button that started the recording also stops it.
    kit::testing::tap(*voice->dataCell()->recordView()->recordingButton());
    // The form's file path is filled once the recording has been finished, and publishing needs
    // that file.
    const bool recorded = waitFor([&] { return !voice->audioFilePath.empty(); }, 5);
    const std::size_t voiceCreates = service_->count(kCreatePath);
    voice->issueData();
    // Without a recorded file the chain stops at once and the step fails. The count was read after
    // the picture's create request, so a second one is needed here.
    const bool sent = recorded && waitForRequest(kCreatePath, voiceCreates + 1)
        && waitFor([] { return kit::testing::alert() != nullptr; });
    notes_ = "The recording stopped (an .m4a file in Documents) and published: signed as “abc.m4a”, stored, created.";
    if (!step("material-voice-published", "the voice material published", sent))
        return false;
    // The alert is closed before the form is popped, so it does not stay over the tab.
    kit::testing::pressAlertButton("取消");
    waitFor([] { return kit::testing::alert() == nullptr; }, 5);
    returnToTab();
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    return true;
}
