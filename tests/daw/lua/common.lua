-- Shared by the session scripts: engine, tracks, plug-in controls, export, and the lines the
-- driver reads ("@@", a kind, then tab-separated fields on standard output).
io.stdout:setvbuf ("line")

local M = {}

function M.report (...)
	local fields = { "@@", ... }
	for i, v in ipairs (fields) do fields[i] = tostring (v) end
	print (table.concat (fields, "\t"))
end

function M.fail (message)
	M.report ("FAIL", message)
	os.exit (3)
end

function M.check (condition, message)
	if not condition then M.fail (message) end
end

function M.start_engine ()
	-- Ardour hides the dummy backend from users; it is the one that needs no sound card.
	ARDOUR.config ():set_hide_dummy_backend (false)
	local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
	M.check (backend ~= nil and not backend:isnil (), "Ardour has no None (Dummy) backend")
	backend:set_device_name ("Silence")
end

function M.open (config)
	M.start_engine ()
	local session = load_session (config.session_dir, config.session_name)
	M.check (session ~= nil and Session ~= nil, "cannot load the session in " .. config.session_dir)
end

function M.track (name)
	local route = Session:route_by_name (name)
	M.check (not route:isnil (), "no track " .. name)
	return route
end

-- The test tracks hold one plug-in each.
function M.plugin (route)
	local proc = route:nth_plugin (0)
	M.check (not proc:isnil (), route:name () .. " has no plug-in")
	M.check (route:nth_plugin (1):isnil (), route:name () .. " has more than one plug-in")
	return proc
end

-- Every automatable control of a plug-in, as Ardour names them: a VST3 parameter by its title,
-- an LV2 parameter (patch:writable) as "property-" and its URI.
function M.controls (proc)
	local out = {}
	local auto = proc:to_automatable ()
	for p in auto:all_automatable_params ():iter () do
		local ac = auto:automation_control (p, false)
		if not ac:isnil () then
			out[#out + 1] = { name = ac:name (), control = ac, parameter = p }
		end
	end
	return out
end

function M.control (proc, name)
	for _, c in ipairs (M.controls (proc)) do
		if c.name == name then return c end
	end
	M.fail (proc:name () .. " has no control named " .. name)
end

-- The plug-in's own value of a VST3 parameter, asked of its edit controller; an LV2 parameter
-- has no such query.
function M.own_value (proc, c)
	if c.parameter:type () ~= ARDOUR.AutomationType.PluginAutomation then return "-" end
	return string.format ("%.9g", ARDOUR.LuaAPI.get_processor_param (proc, c.parameter:id (), true))
end

-- Loads a preset by its name from the plug-in's own preset list, as the plug-in window's
-- preset selector does, and reports what Ardour then says is loaded.
function M.load_preset (proc, label, track)
	local plugin = proc:to_insert ():plugin (0)
	local record = plugin:preset_by_label (label)
	M.check (record ~= nil, track .. ": Ardour's preset list for " .. plugin:name () .. " has no " .. label)
	M.report ("LOADING", track, label)
	local loaded = plugin:load_preset (record)
	M.report ("LOADED", track, loaded, plugin:last_preset ().label, plugin:last_preset ().uri)
end

-- Ardour's value of every control of a track's plug-in, and the plug-in's own where it has one.
function M.report_values (kind, route)
	local proc = M.plugin (route)
	for _, c in ipairs (M.controls (proc)) do
		M.report (kind, route:name (), c.name, string.format ("%.9g", c.control:get_value ()), M.own_value (proc, c),
			c.control:automation_state ())
	end
end

-- Ardour works a new plug-in's latency into its track's alignment a little after the insert;
-- exporting before that leaves the track late by the plug-in's latency. Waits until every track
-- with a plug-in carries at least that plug-in's latency, as a user's session would long have.
-- Every plug-in track's latency, as its insert and its route report it, and its values under `kind`.
function M.report_plugin_tracks (config, kind)
	for _, t in ipairs (config.tracks) do
		if t.plugin then
			local route = M.track (t.name)
			M.report ("LATENCY", t.name, M.plugin (route):to_insert ():signal_latency (), route:signal_latency ())
			M.report_values (kind, route)
		end
	end
end

function M.wait_for_latency (config)
	local start = ARDOUR.LuaAPI.monotonic_time ()
	local nudged = false
	repeat
		local behind = {}
		for _, t in ipairs (config.tracks) do
			if t.plugin then
				local route = M.track (t.name)
				if route:signal_latency () < M.plugin (route):to_insert ():signal_latency () then behind[#behind + 1] = route end
			end
		end
		if #behind == 0 then
			ARDOUR.LuaAPI.usleep (500000)
			return
		end
		-- Ardour 7.3 now and then misses the latency a plug-in reports on its first cycles, when the
		-- plug-in joined its track with a preset loaded; a user's toggling of the plug-in makes it look again.
		if not nudged and ARDOUR.LuaAPI.monotonic_time () > start + 3e6 then
			for _, route in ipairs (behind) do
				local insert = M.plugin (route):to_insert ()
				M.report ("NUDGE", route:name ())
				insert:deactivate ()
				M.settle ()
				insert:activate ()
			end
			nudged = true
		end
		ARDOUR.LuaAPI.usleep (50000)
	until ARDOUR.LuaAPI.monotonic_time () > start + 13e6
	M.fail ("Ardour never took the plug-in's latency into account on every track")
end

-- Lets queued parameter changes and property messages reach the plug-ins.
function M.settle ()
	for _ = 1, 8 do ARDOUR.LuaAPI.wait_for_process_callback (1, 1000000) end
end

-- Exports [0, frames) of the master bus, every track on its own pair of channels, as 32-bit float.
function M.export (config, file_name)
	M.settle ()
	local export = Session:simple_export ()
	M.check (export:set_preset (config.export_preset), "Ardour has no export preset " .. config.export_preset)
	export:set_folder (config.export_dir)
	export:set_name (file_name)
	export:set_range (0, config.frames)
	M.check (export:check_outputs (), "the master bus has nothing to export")
	M.check (export:run_export (), "the export " .. file_name .. " failed")
	-- run_export returns while the engine may still be leaving freewheel and tearing down the export
	-- graph in its own thread; Ardour 7.3 corrupts its heap if the next step overlaps that.
	while AudioEngine:freewheeling () do ARDOUR.LuaAPI.usleep (10000) end
	M.settle ()
	ARDOUR.LuaAPI.usleep (200000)
	M.report ("EXPORT", file_name)
end

-- The script's work is over and written down: the driver can tell a death in Ardour's teardown
-- from one that lost results.
function M.close ()
	M.report ("DONE")
	close_session ()
end

function M.save_and_close ()
	M.check (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
	M.close ()
end

return M
