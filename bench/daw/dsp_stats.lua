-- Plays the bench session in real time and reports Ardour's own timing of each plug-in
-- (PluginInsert::get_stats: microseconds per process cycle).
local config = dofile (arg[1])
local ardour = dofile (config.common)

ardour.open (config)

local inserts = {}
for _, t in ipairs (config.tracks) do
	local route = ardour.track (t.name)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, t.plugin, ARDOUR.PluginType[t.format], "")
	ardour.check (not proc:isnil (), "Ardour cannot make the " .. t.format .. " plug-in " .. t.plugin)
	ardour.check (route:add_processor_by_index (proc, 0, nil, true) == 0, "cannot add " .. t.plugin .. " to " .. t.name)
	for _, s in ipairs (t.settings) do
		ardour.control (proc, s.control).control:set_value (s.value, PBD.GroupControlDisposition.NoGroup)
	end
	inserts[#inserts + 1] = { name = t.name, insert = proc:to_insert () }
end
ardour.settle ()

local function play_through ()
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustRoll, ARDOUR.TransportRequestSource.TRS_UI)
	ardour.settle ()
	local deadline = ARDOUR.LuaAPI.monotonic_time () + 1e6 * (config.frames / config.rate + 2)
	while Session:transport_sample () < config.frames do
		ardour.check (ARDOUR.LuaAPI.monotonic_time () < deadline, "the transport does not reach the end of the programme")
		ARDOUR.LuaAPI.usleep (20000)
	end
end

Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (500000) -- first cycles allocate and warm caches; they are not the steady state
for _, i in ipairs (inserts) do i.insert:clear_stats () end
for _ = 1, config.passes do play_through () end
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)

for _, i in ipairs (inserts) do
	local ok, stats = i.insert:get_stats (0, 0, 0, 0)
	ardour.check (ok, "Ardour has no statistics for " .. i.name)
	ardour.report ("STATS", i.name, stats[1], stats[2], string.format ("%.2f", stats[3]), string.format ("%.2f", stats[4]))
end
ardour.report ("CYCLE", Session:get_block_size (), Session:nominal_sample_rate ())
ardour.close ()
