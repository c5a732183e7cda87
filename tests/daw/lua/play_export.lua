-- Adds each track's plug-in and sets it through Ardour's own controls, draws the lane, exports,
-- plays it back in real time watching the automated values, and saves. The export comes first so
-- that it starts, like the export after reopening, from plug-ins that have only heard silence.
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])

ardour.open (config)

local procs = {}
for _, t in ipairs (config.tracks) do
	if t.plugin then
		local route = ardour.track (t.name)
		local proc = ARDOUR.LuaAPI.new_plugin (Session, t.plugin, ARDOUR.PluginType[t.format], "")
		ardour.check (not proc:isnil (), "Ardour cannot make the " .. t.format .. " plug-in " .. t.plugin)
		-- As Ardour's plug-in selector adds a plug-in with a preset: the track then takes the
		-- plug-in's latency as it is at the preset, from the start.
		if t.preset then ardour.load_preset (proc, t.preset, t.name) end
		ardour.check (route:add_processor_by_index (proc, 0, nil, true) == 0, "cannot add " .. t.plugin .. " to " .. t.name)
		procs[t.name] = proc
	end
end
ardour.settle ()

-- What Ardour shows for a plug-in just inserted, before anything is set.
for _, t in ipairs (config.tracks) do
	if t.plugin then ardour.report_values ("FRESH", ardour.track (t.name)) end
end

local lanes = {}
for _, t in ipairs (config.tracks) do
	if t.plugin then
		local proc = procs[t.name]
		for _, s in ipairs (t.settings) do
			ardour.control (proc, s.control).control:set_value (s.value, PBD.GroupControlDisposition.NoGroup)
		end
		if t.lane then
			local c = ardour.control (proc, t.lane.control)
			local list = c.control:alist ()
			for _, point in ipairs (t.lane.points) do
				list:add (Temporal.timepos_t (point[1]), point[2], false, false)
			end
			c.control:set_automation_state (ARDOUR.AutoState.Play)
			lanes[#lanes + 1] = { route = ardour.track (t.name), proc = proc, entry = c }
		end
	end
end
ardour.settle ()

ardour.report_plugin_tracks (config, "VALUE")

ardour.wait_for_latency (config)
ardour.export (config, "first")

-- Real-time playback from the start, reading each lane's control and, for VST3, the plug-in's
-- own value as the transport moves.
Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
ardour.settle ()
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
local deadline = ARDOUR.LuaAPI.monotonic_time () + 1e6 * (config.frames / config.rate + 1)
while ARDOUR.LuaAPI.monotonic_time () < deadline and Session:transport_sample () < config.frames do
	ARDOUR.LuaAPI.usleep (50000)
	for _, lane in ipairs (lanes) do
		local before = Session:transport_sample ()
		local own = ardour.own_value (lane.proc, lane.entry)
		local value = lane.entry.control:get_value ()
		ardour.report ("POLL", lane.route:name (), before, Session:transport_sample (), string.format ("%.9g", value), own)
	end
end
-- Saved where playback stopped, at the end, as a user leaves a session: the plug-ins then hold
-- the lane's last value, not its first.
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ardour.settle ()

ardour.save_and_close ()
