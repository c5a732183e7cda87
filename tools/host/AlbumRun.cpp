/*
 * Runs a list of files and folders through the plug-in one file at a time, or only measures them
 * when there is no output folder. runAlbum expands the list, and one FileJob takes each file from
 * reading to the written WAV and fills that file's AlbumRow. A file that fails gets its reason in
 * the row and the rest still run. The rows then feed the printed reports, the summary and the
 * JSON, and a failure or a refused normalisation makes the exit status 1.
 */
#include "host/AlbumRun.h"

#include "host/AudioLoudness.h"
#include "host/OfflineRender.h"
#include "host/RunProgress.h"
#include "loudness/LoudnessTable.h"

#include <algorithm>
#include <iostream>

namespace halvek::host
{
namespace
{
    // Keeps the order of the inputs and puts a folder's files, sorted, in the folder's place:
    // b.wav and a folder with 2.wav and 1.aif give b.wav, 1.aif, 2.wav. Subfolders are not
    // entered. A path that does not exist is passed on, to fail in its own row when read.
    juce::Array<juce::File> filesOf (const juce::Array<juce::File>& inputs)
    {
        juce::Array<juce::File> files;
        for (const auto& input : inputs)
        {
            if (! input.isDirectory())
            {
                files.add (input);
                continue;
            }
            auto found = input.findChildFiles (juce::File::findFiles, false, "*.wav;*.aif;*.aiff");
            std::sort (found.begin(), found.end());
            files.addArray (found);
        }
        return files;
    }

    juce::String describeLevels (const LoudnessFigures& figures)
    {
        return formatLevel (figures.integratedLufs) + " LUFS, " + formatLevel (figures.truePeakDbtp) + " dBTP";
    }

    // Each file through its own instance, as a host would open the plug-in afresh per file.
    struct FileJob
    {
        const AlbumRequest& request;
        // The expanded list, so that files found in folders are kept from being overwritten too.
        const juce::Array<juce::File>& inputs;
        RunProgress& progress;
        juce::Array<juce::File> written {};

        // Every way out calls progress.finishFile once, through fail or directly. Returns false
        // also for a file that was written but not normalised.
        bool run (const juce::File& file, AlbumRow& row)
        {
            juce::String problem;
            auto input = readAudioFile (file, problem);
            if (! input)
                return fail (row, "cannot read: " + problem);

            // Every output is a .wav, so take.aif and take.wav both aim at take.wav. The checks
            // below keep an input from being overwritten, perhaps before its turn, and let the
            // first file written under a name keep it.
            const auto output = request.outputFolder.getChildFile (file.getFileNameWithoutExtension() + ".wav");
            if (request.outputFolder != juce::File() && inputs.contains (output))
                return fail (row, "not rendered: " + output.getFileName() + " in the output folder is an input");
            if (request.outputFolder != juce::File() && written.contains (output))
                return fail (row, "not rendered: another input of that name was written to " + output.getFileName());

            // Every file's figures end the run. The input is measured while the plug-in renders, the output as it
            // comes out.
            auto inputMeter = followLoudness (input->audio, input->sampleRate, problem);
            if (inputMeter == nullptr)
                return fail (row, problem);
            inputMeter->framesFinal (input->audio.getNumSamples());

            if (request.outputFolder == juce::File())
            {
                if (! (row.input = followedFigures (*inputMeter, problem)))
                    return fail (row, problem);
                if (request.targetLufs)
                    row.gainToTargetDb = matchLoudness (*row.input, *request.targetLufs, request.ceilingDbtp).gainDb;
                progress.finishFile (describeLevels (*row.input));
                return true;
            }

            auto plugin = openConfigured (request.setup, input->audio.getNumChannels(), input->sampleRate, false, problem);
            if (plugin == nullptr)
                return fail (row, problem);

            const auto frames = input->audio.getNumSamples();
            juce::AudioBuffer<float> rendered (input->audio.getNumChannels(), frames);
            const auto outputMeter = followLoudness (rendered, input->sampleRate, problem);
            if (outputMeter == nullptr)
                return fail (row, problem);
            renderInto (*plugin, input->audio, request.setup.blockSize, rendered, [&] (int done) {
                outputMeter->framesFinal (done);
                // An empty file counts as complete, which avoids dividing by 0; 12000 of 48000
                // frames give 0.25.
                progress.fileProgress (frames > 0 ? (double) done / frames : 1.0);
            });
            plugin->releaseResources();

            // If the input's figures fail, the output's are not asked for, so problem keeps the
            // first reason.
            if (! ((row.input = followedFigures (*inputMeter, problem)) && (row.output = followedFigures (*outputMeter, problem))))
                return fail (row, problem);
            if (request.targetLufs)
            {
                const auto match = landOnTarget (rendered, *row.output, *request.targetLufs, request.ceilingDbtp, request.normalise);
                row.gainToTargetDb = match.gainDb;
                // A refusal becomes a note and not a failure, so the file is still written.
                if (request.normalise && ! match.allowed)
                    row.note = match.refusal;
            }

            if (! writeWav (output, rendered, input->sampleRate, request.format.value_or (input->format)))
                return fail (row, "cannot write " + output.getFullPathName());
            // Noted only after a successful write, so a failed file does not block its name for a
            // later one.
            written.add (output);

            progress.finishFile (describeLevels (*row.output) + " -> " + output.getFullPathName()
                                 + (row.note.empty() ? "" : " (" + juce::String (row.note) + ")"));
            return row.note.empty();
        }

        bool fail (AlbumRow& row, const juce::String& reason)
        {
            row.failure = reason.toStdString();
            progress.finishFile (reason);
            return false;
        }
    };

    juce::String albumJson (const std::vector<AlbumRow>& rows)
    {
        juce::StringArray entries;
        for (const auto& row : rows)
        {
            auto entry = "{\"file\": " + juce::JSON::toString (juce::String (row.name));
            // A failure takes the place of the report, even if the input had been measured by
            // then.
            if (! row.failure.empty())
                entry << ", \"failure\": " << juce::JSON::toString (juce::String (row.failure));
            else if (row.input)
                entry << ", \"report\": " << juce::String (reportJson (*row.input, row.output)).trim();
            if (row.gainToTargetDb)
                entry << ", \"gain_to_target_db\": " << juce::String (*row.gainToTargetDb, 2);
            if (! row.note.empty())
                entry << ", \"note\": " << juce::JSON::toString (juce::String (row.note));
            entries.add (entry + "}");
        }
        return "{\"files\": [\n" + entries.joinIntoString (",\n") + "\n]}\n";
    }
} // namespace

int runAlbum (const AlbumRequest& request)
{
    const auto files = filesOf (request.inputs);
    if (files.isEmpty())
    {
        std::cerr << "no audio files to take\n";
        return 1;
    }
    if (request.outputFolder != juce::File() && ! request.outputFolder.createDirectory())
    {
        std::cerr << "cannot make the folder " << request.outputFolder.getFullPathName() << "\n";
        return 1;
    }

    std::vector<AlbumRow> rows;
    bool allDone = true;
    {
        // The enclosing block destroys this before the reports go to std::cout.
        RunProgress progress (files.size());
        FileJob job { request, files, progress };
        for (int i = 0; i < files.size(); ++i)
        {
            // The row exists before the file is tried, so each file has one in the summary,
            // whatever happens to it.
            rows.push_back ({ files[i].getFileName().toStdString(), {}, {}, {}, {}, {} });
            progress.startFile (i, files[i].getFileName());
            // job.run stands left of && so that it is called for each file; the other way round,
            // the first failure would keep the later files from being run.
            allDone = job.run (files[i], rows.back()) && allDone;
        }
    }

    if (request.printReport)
        for (const auto& row : rows)
            if (row.input)
                std::cout << row.name << "\n" << formatReport (*row.input, row.output) << "\n";

    std::cout << formatAlbumSummary (rows);
    if (request.reportJson != juce::File() && ! request.reportJson.replaceWithText (albumJson (rows)))
    {
        std::cerr << "cannot write " << request.reportJson.getFullPathName() << "\n";
        return 1;
    }
    return allDone ? 0 : 1;
}
} // namespace halvek::host
