-- Creates the session: one stereo track per entry of the plan, each wired to its own pair of
-- master-bus channels so that one export holds every track. Lists the plug-ins Ardour found.
-- The driver then lays the programme on the tracks, as an import would.
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])

ardour.start_engine ()
-- Each track is wired by hand below; Ardour's own wiring would run late, in a thread of its own.
ARDOUR.config ():set_output_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
ARDOUR.config ():set_input_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
local session = create_session (config.session_dir, config.session_name, config.rate)
ardour.check (session ~= nil and Session ~= nil, "cannot create a session in " .. config.session_dir)

for p in ARDOUR.LuaAPI.list_plugins ():iter () do
	if p.type == ARDOUR.PluginType.VST3 or p.type == ARDOUR.PluginType.LV2 then
		ardour.report ("PLUGININFO", ARDOUR.PluginType.name (p.type), p.name, p.unique_id, p.creator, p.category)
		if p.creator == "Halvek" then
			-- The list a user picks presets from: VST3 preset files in Ardour's preset folders, or
			-- the presets an LV2 bundle declares.
			for preset in p:get_presets (false):iter () do
				ardour.report ("PRESET", ARDOUR.PluginType.name (p.type), p.name, preset.label, preset.uri, preset.user)
			end
		end
	end
end

-- Region fades would shape the programme's first and last samples.
Session:cfg ():set_use_region_fades (false)

local master = Session:master_out ()
local audio = ARDOUR.DataType ("audio")
while master:n_inputs ():n_audio () < 2 * #config.tracks do
	ardour.check (master:input ():add_port ("", nil, audio) == 0, "cannot widen the master bus")
end
ardour.check (master:n_outputs ():n_audio () == 2 * #config.tracks, "the master bus outputs do not follow its inputs")
-- With more than two channels the master would pan them across each other.
master:panner_shell ():set_bypassed (true)

for i, t in ipairs (config.tracks) do
	local list = Session:new_audio_track (2, 2, nil, 1, t.name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false)
	ardour.check (list:size () == 1 and list:front ():name () == t.name, "cannot add track " .. t.name)
	local route = list:front ()
	-- Left and right straight through: the stereo panner is one more thing between plug-in and file.
	route:panner_shell ():set_bypassed (true)
	route:input ():disconnect_all (nil)
	route:output ():disconnect_all (nil)
	for c = 0, 1 do
		local to = master:input ():audio (2 * (i - 1) + c):name ()
		ardour.check (route:output ():audio (c):connect (to) == 0, "cannot connect " .. t.name .. " to " .. to)
	end
end

Session:save_state ("", false, false, false, false, false)
ardour.report ("BLOCK", Session:get_block_size ())
ardour.report ("CREATED", #config.tracks)
ardour.close ()
