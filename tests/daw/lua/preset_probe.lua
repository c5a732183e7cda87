-- Loads one VST3 factory preset through Ardour in a session of its own, before the real session
-- depends on it: Ardour 7.3 can hang for good inside VST3Plugin::load_preset, and the driver
-- needs to tell that apart from a wrong result without losing the other steps.
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])

ardour.start_engine ()
local session = create_session (config.session_dir, config.session_name, config.rate)
ardour.check (session ~= nil and Session ~= nil, "cannot create a session in " .. config.session_dir)
local list = Session:new_audio_track (2, 2, nil, 1, "Probe", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false)
ardour.check (list:size () == 1, "cannot add a track")
local route = list:front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, config.plugin, ARDOUR.PluginType.VST3, "")
ardour.check (not proc:isnil (), "Ardour cannot make the VST3 plug-in " .. config.plugin)
ardour.check (route:add_processor_by_index (proc, 0, nil, true) == 0, "cannot add " .. config.plugin)
ardour.settle ()
ardour.load_preset (proc, config.preset, "Probe")
ardour.close ()
