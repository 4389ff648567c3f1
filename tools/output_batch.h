// The files of one run, put in place together or not at all.
//
//   OutputBatch outputs;
//   outputs.addFile("-o", "sum.png");            // checked now, nothing written
//   outputs.addFrames("steps", {"step-001.png", ...}, "png");
//   ... render ...
//   outputs.setContents("-o", png);
//   outputs.setFrameContents(frames);
//   outputs.setStandardOutput(trace);
//   outputs.write();                              // all of it, or no file changed
//
// Files are written whole beside their names and named together; streams
// (standard output and error, a pipe, a FIFO) cannot be taken back, so they
// are written only once every file is complete, and not at all when one
// fails.
#pragma once

#include "plain_text.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapshot {

class OutputBatch {
public:
    OutputBatch() = default;
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // Takes the program's own text for standard output, made by `option`
    // (--delays, --trace), as an output of the batch, so that no other
    // output is let write there too. Call it before addFile.
    std::optional<nand_adder::Message> addStandardOutput(const std::string& option);

    // Takes `path`, the name byte for byte as the file system knows it, as
    // the file of `option` (each option once), and checks at once that it can
    // be written: a new name in an existing folder, or a regular file that may
    // be written (a symbolic link is followed and its target replaced); a pipe
    // only while a program reads it; of the devices only the standard streams
    // and the null device. A name of a standard stream (/dev/stdout,
    // /dev/stderr, /dev/fd/N) and any name of the file or pipe that standard
    // output or error already is means that stream: written where the stream
    // stands, never replaced as a file. Refuses a path that another output of
    // the batch already writes to, however it is spelled, hard links
    // included; the null device may take any number. Returns one line naming
    // `option`, the file and the cause, or nothing.
    std::optional<nand_adder::Message> addFile(const std::string& option, const std::string& path);

    // Takes `names`, files step-NNN.`extension` in `folder` (an existing
    // folder), as one sequence of frames: on success it replaces the older
    // frames step-N.`extension` there as a whole, those beyond the new count
    // included. Each name is checked as addFile checks a file, but must be a
    // file: no pipe or device. No other output may be named like a frame there.
    std::optional<nand_adder::Message> addFrames(const std::string& folder, const std::vector<std::string>& names,
                                                 const std::string& extension);

    // The bytes to write, held by the caller until write() returns.
    void setContents(const std::string& option, std::string_view bytes);
    void setFrameContents(std::vector<std::string_view> frames);
    void setStandardOutput(std::string_view text);

    // Writes every output. Each file is written whole into a temporary file
    // beside it (unnamed where the file system allows, so that even kill -9
    // leaves none behind) and synced; only when all of them are complete are
    // the streams written, in the order added, and only when those took every
    // byte are the files given their names and the older frames removed. An existing file keeps its permissions, and
    // its owner and group where the process may set them (root may; another user keeps the group where a member of it).
    // On failure no file of the batch has changed and every temporary file is gone. SIGINT, SIGTERM, SIGHUP and SIGQUIT
    // are held while temporary files exist, and SIGPIPE with them: one that arrives removes them and then ends the
    // program as it would have; one that arrives while the files are being named ends it once all are in place. A
    // stream that takes its bytes slowly is waited on with these signals looked for, so an interrupt still ends the
    // wait.
    std::optional<nand_adder::Message> write();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        std::string name;  // in the folder (device, inode); empty for a file written in place
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };
    struct Target {
        std::string option;
        std::string path;    // as given, for messages
        std::string placed;  // the name written, links followed
        Identity identity;
        std::optional<FileIdentity> file;  // an existing file's own, shared by its hard links
        bool inPlace = false;
        bool nullDevice = false;
        bool standardOutputText = false;  // the program's own text, not a named output
        int descriptor = -1;              // where a stream is written
        bool ownsDescriptor = false;      // opened by addFile, closed by the batch
        bool existed = false;
        uid_t owner = 0;
        gid_t group = 0;
        mode_t mode = 0666;
        std::string_view bytes;
        int staged = -1;        // the whole file, unnamed, until it is placed
        std::string temporary;  // a temporary name the whole file has
    };

    std::optional<nand_adder::Message> check(Target& target);
    std::optional<nand_adder::Message> add(Target target);
    std::optional<nand_adder::Message> sharedWith(const Target& target) const;
    bool namedLikeFrame(const Target& target) const;
    std::optional<nand_adder::Message> stage(Target& target, bool unnamedAllowed);
    int nameStaged();
    int place(Target& target);
    std::optional<nand_adder::Message> removeOlderFrames() const;
    void removeTemporaries();

    std::vector<Target> m_targets;  // in the order added
    bool m_hasFrames = false;
    Identity m_framesFolder;  // its name empty
    std::string m_framesFolderPath;
    std::string m_frameExtension;
};

}  // namespace snapshot
