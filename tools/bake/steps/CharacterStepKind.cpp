/*
 * Turns character descriptions into steps that draw skeleton folders, pose pictures, portraits,
 * texture sheets and flipbooks. Planning reads the rig and the part library once into a shared
 * Sources, then walks the cast files: steps that belong to a single character are added at once,
 * while portraits, store chefs and sheet items are gathered and planned after the loop. The bake
 * closures hold the Sources by shared pointer and figures by value, so they stay valid after
 * planning returns. Outputs are addressed by number, so the order in which a step lists them must
 * match the numbers its bake uses.
 */
#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "characters/CharacterBake.h"
#include "characters/CharacterLook.h"
#include "characters/PortraitSheet.h"

#include <fmt/core.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

using characters::CharacterBake;
using characters::CharacterLook;
using characters::Figure;
using characters::PartLibrary;
using characters::PoseShot;
using characters::Rig;

constexpr std::string_view kFolder = "characters";
constexpr std::string_view kCastFolder = "characters/cast";
// Poses and portraits are drawn at twice the design density; skeleton pages at one, so that the atlas
// numbers and the page texture's size in design units agree.
constexpr double kPictureDensity = 2.0;
constexpr double kPageDensity = 1.0;
constexpr std::string_view kReactionPack = "judge_reaction_scene";
constexpr std::string_view kTutorialPack = "tutorial_battle";
constexpr std::string_view kPortraitPack = "a_icons";
// Sheet names carry no extension, since one name gives both the .json and the .png output.
constexpr std::string_view kPortraitSheet = "portraits/portraits";
constexpr std::string_view kStoreSheetPack = "item_store_scene";
constexpr std::string_view kStoreSheet = "images/chefs/store_chefs";
// The store shows chefs small; its sheet of every chef and costume fits one page only at this density.
constexpr double kStoreDensity = 1.0;
// One version serves all the steps planned here, so a change applies to skeletons, sheets,
// portraits and flipbooks alike.
constexpr int kVersion = 1;

using Json = nlohmann::ordered_json;

/// What every character step shares: the rig and the drawings, read once while planning.
struct Sources {
    // Filled before the first step is planned and only read afterwards, because the closures of
    // many steps point at this one object.
    Rig rig;
    PartLibrary library;
    std::filesystem::path rigFile;
    std::filesystem::path partsFile;
};

/// A skeleton folder with the pose pictures of one look, written under `prefix` in `pack`.
struct ActorJob {
    std::shared_ptr<const Sources> sources;
    Figure figure;
    // The animation set handed to writeSkeleton: the one chosen for the figure's kind, or
    // "reaction" for the judges' reaction folders.
    std::string set;
    // Relative to the prefix. The files inside take the figure's name, so folder "actor/anna" with
    // figure "anna" gives "actor/anna/anna.atlas".
    std::string folder;
    // False for the judges' reaction folders, which consist of the three skeleton files alone.
    bool poses = true;
};

// Lists atlas, skeleton and page first and then one picture per shot, the order bakeActor counts
// on. Nothing is put between prefix and folder, so a prefix that is not empty must end in "/".
std::vector<StepOutput> actorOutputs(const std::string& pack, const std::string& prefix, const ActorJob& job) {
    std::string base = prefix + job.folder + "/" + job.figure.name;
    std::vector<StepOutput> outputs = {
        {pack, base + ".atlas"}, {pack, base + ".json"}, {pack, base + ".png", kPageDensity}};
    if (job.poses) {
        // What follows the id in the figure's name is the look's suffix, so the name must begin
        // with the id. Id "anna", name "anna_red", kind "chef" and pose "happy" give
        // "pose/chef_anna_happy_red.png"; a name equal to the id leaves the suffix empty.
        std::string skin = job.figure.name.substr(job.figure.id.size());
        for (const PoseShot& shot : CharacterBake::shots(job.figure.kind)) {
            outputs.push_back(
                {pack, fmt::format("{}pose/{}_{}_{}{}.png", prefix, job.figure.kind, job.figure.id, shot.pose, skin),
                 kPictureDensity});
        }
    }
    return outputs;
}

// Writes the skeleton first and returns at the first problem, so the poses after a failed one are
// not attempted.
Diagnostics bakeActor(const ActorJob& job, StepRun& run) {
    Diagnostics problems = CharacterBake::writeSkeleton(job.sources->rig, job.figure, job.set, run.output(0),
                                                        run.output(1), run.output(2));
    if (!problems.empty() || !job.poses) {
        return problems;
    }
    std::vector<PoseShot> shots = CharacterBake::shots(job.figure.kind);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The first three outputs are the skeleton's, so shot 0 goes to output 3 and shot 4 to
        // output 7. Asking for the shots of the same kind as actorOutputs did keeps the two lists
        // aligned.
        problems = CharacterBake::writePose(job.sources->rig, job.figure, shots[i], kPictureDensity, run.output(3 + i));
        if (!problems.empty()) {
            return problems;
        }
    }
    return {};
}

void addActor(Plan& plan, const std::string& pack, const std::string& prefix, ActorJob job,
              const std::vector<std::filesystem::path>& inputs) {
    Step step;
    step.kind = "character";
    step.version = kVersion;
    // Has to come before the job is moved into the closure, since it reads the job's figure and
    // folder. The label then names the first output, the atlas.
    step.outputs = actorOutputs(pack, prefix, job);
    step.label = pack + "/" + step.outputs.front().name;
    step.inputs = inputs;
    step.bake = [job = std::move(job)](StepRun& run) { return bakeActor(job, run); };
    plan.add(std::move(step));
}

/// A flipbook folder drawn from one figure: its pictures (file name word, animation, moment) and the
/// animations of the description, written as the flipbook file beside them.
struct FlipbookJob {
    std::shared_ptr<const Sources> sources;
    Figure figure;
    std::vector<PoseShot> pictures;
    // Copied into the flipbook file as the description has it; its content is not tested here.
    Json animations;
};

// Output 0 is the flipbook file and picture i goes to output i + 1. textureArray is filled in the
// same loop as the paths, so index 2 of the array and the third file written by writeFrames are
// the same picture.
Diagnostics bakeFlipbook(const FlipbookJob& job, StepRun& run) {
    Json texture = Json::array();
    std::vector<std::filesystem::path> outputs;
    for (std::size_t i = 0; i < job.pictures.size(); ++i) {
        texture.push_back(job.pictures[i].pose);
        outputs.push_back(run.output(1 + i));
    }
    Json flipbook = {{"textureArray", std::move(texture)}, {"animations", job.animations}};
    if (!PngWriter::write(run.output(0), flipbook.dump(1))) {
        return {{run.output(0).string(), 0, "cannot be written"}};
    }
    return CharacterBake::writeFrames(job.sources->rig, job.figure, job.pictures, kPictureDensity, outputs);
}

// [name, animation, progress] entries, as descriptions write pictures.
std::optional<std::vector<PoseShot>> shotsOf(const Json& list) {
    // One malformed entry rejects the whole list, so a flipbook is not planned with pictures left
    // out. An empty list passes here and is refused by addExtras. The third value need only be a
    // number; its range is not tested.
    std::vector<PoseShot> shots;
    for (const Json& entry : list) {
        // The array and size tests come first because indexing a const Json array past its end is
        // undefined.
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string() ||
            !entry[2].is_number()) {
            return std::nullopt;
        }
        shots.push_back({entry[0].get<std::string>(), entry[1].get<std::string>(), entry[2].get<double>()});
    }
    return shots;
}

/// The figures that descriptions place in one texture sheet, by item name.
struct SheetItems {
    std::vector<std::pair<std::string, Figure>> figures;
    // The cast files that contributed a figure; the rig and parts files are put in front of them
    // when the sheet is planned.
    std::vector<std::filesystem::path> inputs;
};

// False for a pack the catalogue does not know as well as for a name the pack lacks, so callers
// need no separate hasPack test.
bool catalogued(const Plan& plan, std::string_view pack, const std::string& name) {
    auto found = plan.catalogue().packs().find(std::string(pack));
    return found != plan.catalogue().packs().end() && found->second.contains(name);
}

/// Characters drawn on one rig from a few lines each: every look's skeleton folder and poses in the
/// character's pack, the judges' reaction skeletons, the first battle's copies and the portrait sheet.
class CharacterStepKind final : public StepKind {
public:
    std::string_view name() const override { return "character"; }

    void plan(Plan& plan) const override {
        std::vector<std::filesystem::path> cast = plan.content().filesUnder(kCastFolder);
        // Returns before the rig and parts are read, so content without characters need not have
        // those files.
        if (cast.empty()) {
            return;
        }
        auto sources = std::make_shared<Sources>();
        sources->rigFile = plan.content().root() / kFolder / "rig.json";
        sources->partsFile = plan.content().root() / kFolder / "parts.json";
        Diagnostics problems;
        // Both files are read before either result is tested, so problems in the two are reported
        // in one run.
        std::optional<Rig> rig = Rig::read(sources->rigFile, problems);
        std::optional<PartLibrary> library = PartLibrary::read(sources->partsFile, problems);
        if (!rig || !library) {
            for (Diagnostic& problem : problems) {
                plan.problem(std::move(problem));
            }
            return;
        }
        sources->rig = std::move(*rig);
        sources->library = std::move(*library);
        std::vector<Figure> portraits;
        std::vector<std::string> portraitNames;
        std::vector<std::filesystem::path> portraitInputs = {sources->rigFile, sources->partsFile};
        std::vector<std::pair<std::string, Figure>> storeChefs;
        std::map<std::pair<std::string, std::string>, SheetItems> sheetItems;
        for (const std::filesystem::path& file : cast) {
            if (file.extension() != ".json") {
                plan.problem({file.string(), 0, "is not a character description (.json)"});
                continue;
            }
            std::optional<std::vector<Figure>> figures =
                CharacterLook::read(file, sources->library, sources->rig, problems);
            // Reported whether or not figures came back, then cleared, because the moved-from
            // entries would otherwise be passed on again with the next file.
            for (Diagnostic& problem : problems) {
                plan.problem(std::move(problem));
            }
            problems.clear();
            if (!figures) {
                continue;
            }
            // These refer into figures, which must stay unchanged until this file is finished; the
            // lists and steps below take copies. The first figure serves as the plain look, so a
            // successful read must give at least one.
            const std::string& id = figures->front().id;
            const std::string& kind = figures->front().kind;
            std::vector<std::filesystem::path> inputs = {sources->rigFile, sources->partsFile, file};
            // Read a second time for the keys handled here, such as "portrait" and "stills".
            // Problems of this read are dropped, and a file it cannot read counts as an empty
            // object, which leaves every key at its default.
            Json description = JsonSource::read(file, problems).value_or(Json::object());
            problems.clear();
            // Added even when the character gets no portrait, since the store sheet uses the same
            // list of inputs.
            portraitInputs.push_back(file);
            // An extra joins the portrait sheet only when its description names a portrait. The
            // other kinds fall back to a name built from kind and id, such as "judge_bo_portrait".
            if (kind != "extra" || description.contains("portrait")) {
                portraits.push_back(figures->front());
                portraitNames.push_back(description.value("portrait", fmt::format("{}_{}_portrait", kind, id)));
            }
            for (const Json& entry : description.value("sheetItems", Json::array())) {
                std::string pack = entry.value("pack", ""), sheet = entry.value("sheet", ""),
                            item = entry.value("item", "");
                if (!plan.catalogue().hasPack(pack) || sheet.empty() || item.empty()) {
                    plan.problem({file.string(), 0,
                                  "has a sheet item that needs a catalogued \"pack\", a \"sheet\" and an \"item\""});
                    continue;
                }
                // Characters from different files that name the same pack and sheet meet in one
                // entry, so that sheet is planned once with all of them.
                SheetItems& items = sheetItems[{pack, sheet}];
                items.figures.emplace_back(item, figures->front());
                items.inputs.push_back(file);
            }
            // Comes before the tests of kind and pack, so announcers, extras and characters
            // without a pack of their own still get their flipbooks and stills.
            addExtras(plan, sources, figures->front(), description, file, inputs);
            if (kind == "announcer" || kind == "extra") {
                continue;
            }
            if (kind == "chef") {
                for (const Figure& figure : *figures) {
                    // Id "anna" with figure "anna_red" gives the item "chef_anna_neutral_red"; the
                    // figure named just "anna" gives "chef_anna_neutral".
                    storeChefs.emplace_back("chef_" + id + "_neutral" + figure.name.substr(id.size()), figure);
                }
            }
            // Skips only the character's remaining steps: its entries for the portrait and store
            // sheets have been gathered by now.
            if (!plan.catalogue().hasPack(id)) {
                plan.problem({file.string(), 0, "describes \"" + id + "\", whose pack the catalogue does not list"});
                continue;
            }
            std::string set = CharacterBake::animationSet(figures->front().kind);
            for (const Figure& figure : *figures) {
                addActor(plan, id, "", {sources, figure, set, "actor/" + figure.name, true}, inputs);
            }
            const Figure& plain = figures->front();
            // Only the first look gets a reaction skeleton, and a catalogue without the reaction
            // pack is not reported as a problem.
            if (plain.kind == "judge" && plan.catalogue().hasPack(std::string(kReactionPack))) {
                addActor(plan, std::string(kReactionPack), "",
                         {sources, plain, "reaction", "judge_reactions/" + id, false}, inputs);
            }
            // For id "bo" this asks for "bo/actor/bo/bo.atlas", the path that prefix "bo/" and
            // folder "actor/bo" produce when the plain figure is named after its id. The poses go
            // along under "bo/pose/".
            if (catalogued(plan, kTutorialPack, fmt::format("{0}/actor/{0}/{0}.atlas", id))) {
                addActor(plan, std::string(kTutorialPack), id + "/", {sources, plain, set, "actor/" + id, true},
                         inputs);
                std::string portrait = fmt::format("{0}/portrait/{1}_{0}_portrait", id, plain.kind);
                if (catalogued(plan, kTutorialPack, portrait)) {
                    addPortrait(plan, sources, plain, portrait + ".png", inputs);
                }
            }
            // The single figure's word is kind and id, so judge "bo" in pose "happy" becomes the
            // item "judge_bo_happy".
            if (catalogued(plan, id, "pose/" + id + "_poses.json")) {
                addPoseSheet(plan, sources, id, "pose/" + id + "_poses", {{plain.kind + "_" + id, plain}},
                             kPictureDensity, inputs, true);
            }
        }
        if (catalogued(plan, kPortraitPack, std::string(kPortraitSheet) + ".json")) {
            // A copy: the store's sheet below is drawn from the same inputs.
            addSheet(plan, sources, std::move(portraits), std::move(portraitNames), portraitInputs);
        }
        if (catalogued(plan, kStoreSheetPack, std::string(kStoreSheet) + ".json")) {
            addPoseSheet(plan, sources, std::string(kStoreSheetPack), std::string(kStoreSheet), std::move(storeChefs),
                         kStoreDensity, portraitInputs, false);
        }
        // The map iterates by key, so these sheets are planned by pack and then by sheet name,
        // whatever order the cast files came in.
        for (auto& [place, items] : sheetItems) {
            items.inputs.insert(items.inputs.begin(), {sources->rigFile, sources->partsFile});
            addPoseSheet(plan, sources, place.first, place.second, std::move(items.figures), kStoreDensity,
                         items.inputs, false);
        }
    }

private:
    // Plans one portrait for the tutorial pack. The name goes into the output unchanged, so the
    // caller supplies the ".png".
    static void addPortrait(Plan& plan, const std::shared_ptr<Sources>& sources, const Figure& figure,
                            const std::string& name, const std::vector<std::filesystem::path>& inputs) {
        Step step;
        step.kind = "character";
        step.version = kVersion;
        step.label = std::string(kTutorialPack) + "/" + name;
        step.inputs = inputs;
        step.outputs = {{std::string(kTutorialPack), name, kPictureDensity}};
        step.bake = [sources, figure](StepRun& run) -> Diagnostics {
            return characters::PortraitSheet::writeSingle(sources->rig, figure, kPictureDensity, run.output(0));
        };
        plan.add(std::move(step));
    }

    // Flipbooks and single pictures that a description places in other packs ("flipbooks", "stills").
    static void addExtras(Plan& plan, const std::shared_ptr<Sources>& sources, const Figure& figure,
                          const Json& description, const std::filesystem::path& file,
                          const std::vector<std::filesystem::path>& inputs) {
        // A faulty entry is reported and skipped by itself, so the remaining flipbooks and the
        // stills are still planned.
        for (const Json& flipbook : description.value("flipbooks", Json::array())) {
            std::string pack = flipbook.value("pack", ""), folder = flipbook.value("folder", "");
            std::optional<std::vector<PoseShot>> pictures = shotsOf(flipbook.value("pictures", Json::array()));
            if (!plan.catalogue().hasPack(pack) || folder.empty() || !pictures || pictures->empty() ||
                !flipbook.contains("animations")) {
                plan.problem({file.string(), 0,
                              "has a flipbook that needs a catalogued \"pack\", a \"folder\", \"pictures\" as [name, "
                              "animation, moment] and \"animations\""});
                continue;
            }
            // The flipbook file repeats the last part of its folder: "effects/steam" gives
            // "effects/steam/steam.json", with the pictures beside it.
            std::string last = std::filesystem::path(folder).filename().string();
            Step step;
            step.kind = "character";
            step.version = kVersion;
            step.outputs.push_back({pack, fmt::format("{}/{}.json", folder, last)});
            for (const PoseShot& picture : *pictures) {
                step.outputs.push_back({pack, fmt::format("{}/{}.png", folder, picture.pose), kPictureDensity});
            }
            step.label = pack + "/" + step.outputs.front().name;
            step.inputs = inputs;
            // Moves the pictures away, so the outputs above have to be listed first.
            FlipbookJob job{sources, figure, std::move(*pictures), flipbook["animations"]};
            step.bake = [job = std::move(job)](StepRun& run) { return bakeFlipbook(job, run); };
            plan.add(std::move(step));
        }
        for (const Json& still : description.value("stills", Json::array())) {
            std::string pack = still.value("pack", ""), name = still.value("name", "");
            // A still that gives neither "animation" nor "moment" shows "idle" at moment 0.
            PoseShot shot{name, still.value("animation", "idle"), still.value("moment", 0.0)};
            if (!plan.catalogue().hasPack(pack) || name.empty()) {
                plan.problem({file.string(), 0, "has a still that needs a catalogued \"pack\" and a \"name\""});
                continue;
            }
            Step step;
            step.kind = "character";
            step.version = kVersion;
            step.label = fmt::format("{}/{}.png", pack, name);
            step.inputs = inputs;
            step.outputs = {{pack, name + ".png", kPictureDensity}};
            step.bake = [sources, figure, shot](StepRun& run) {
                return CharacterBake::writePose(sources->rig, figure, shot, kPictureDensity, run.output(0));
            };
            plan.add(std::move(step));
        }
    }

    // A texture sheet of each figure's poses, items named by the figure's word, "_" and the pose; or of
    // each figure's neutral pose alone, named by the word.
    static void addPoseSheet(Plan& plan, const std::shared_ptr<Sources>& sources, const std::string& pack,
                             const std::string& name, std::vector<std::pair<std::string, Figure>> figures,
                             double density, const std::vector<std::filesystem::path>& inputs, bool everyPose) {
        Step step;
        step.kind = "character";
        step.version = kVersion;
        step.label = pack + "/" + name + ".json";
        step.inputs = inputs;
        // The density is a constant of the code and stands in none of the input files, so the step
        // records it here.
        step.settings = fmt::format("density={}", density);
        step.outputs = {{pack, name + ".json"}, {pack, name + ".png", density}};
        bool onePose = !everyPose;
        step.bake = [sources, figures = std::move(figures), density, onePose](StepRun& run) -> Diagnostics {
            std::vector<std::pair<std::string, characters::Picture>> pictures;
            Diagnostics problems;
            for (const auto& [word, figure] : figures) {
                std::vector<PoseShot> shots = CharacterBake::shots(figure.kind);
                if (onePose) {
                    // Relies on the first shot of every kind being the neutral one, since the
                    // items are named without a pose.
                    shots.resize(1);
                }
                for (const PoseShot& shot : shots) {
                    std::optional<characters::Picture> picture =
                        CharacterBake::drawPose(sources->rig, figure, shot, density, problems);
                    // One picture that cannot be drawn ends the bake, and since writePictures runs
                    // only after the loop, neither the sheet nor its page is written then.
                    if (!picture) {
                        return problems;
                    }
                    pictures.emplace_back(onePose ? word : word + "_" + shot.pose, std::move(*picture));
                }
            }
            return characters::PortraitSheet::writePictures(pictures, run.output(0), run.output(1));
        };
        plan.add(std::move(step));
    }

    // The two vectors run in parallel: entry i of names belongs to entry i of figures, which plan
    // ensures by appending to both together.
    static void addSheet(Plan& plan, const std::shared_ptr<Sources>& sources, std::vector<Figure> figures,
                         std::vector<std::string> names, std::vector<std::filesystem::path> inputs) {
        Step step;
        step.kind = "character";
        step.version = kVersion;
        step.label = std::string(kPortraitPack) + "/" + std::string(kPortraitSheet) + ".json";
        step.inputs = std::move(inputs);
        step.outputs = {{std::string(kPortraitPack), std::string(kPortraitSheet) + ".json"},
                        {std::string(kPortraitPack), std::string(kPortraitSheet) + ".png", kPictureDensity}};
        step.bake = [sources, figures = std::move(figures), names = std::move(names)](StepRun& run) -> Diagnostics {
            return characters::PortraitSheet::writeSheet(sources->rig, figures, names, kPictureDensity, run.output(0),
                                                         run.output(1));
        };
        plan.add(std::move(step));
    }
};

// Constructed during static initialisation. The unnamed namespace keeps the name local, so other
// step kinds can define a kRegistered too.
const RegisterStepKind<CharacterStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
